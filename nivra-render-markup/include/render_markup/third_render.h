#pragma once

// The third markup writer: several elements expressed through simpler ones (check boxes as
// code text, table cells as column blocks with bold heading cells, links as "<link"
// elements with percent-encoded targets, indents with their level in the name, colours by
// their CSS names), metadata and the markup of coordinates and fixed elements left out.
//
// The lookup is built once per process, on first use, and shared by every render call on any
// thread. Rendering fails only with the core's `RenderError` for an element identifier
// outside the catalogue.

#include <string>

#include "content/data/types/document.h"
#include "render_core/renders/renderer_lookup.h"

namespace nivra::nivra_render_markup {

const RendererLookup& create_third_lookup();
// The document's children; no metadata at all.
std::string render_third(const RendererLookup& lookup, const Document& document);
// The same with the third writer's lookup.
std::string render_third(const Document& document);

}  // namespace nivra::nivra_render_markup
