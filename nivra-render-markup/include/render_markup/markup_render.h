#pragma once

// The markup writer: a document written back as text of Nivra's markup language. The full
// set writes full element names ("blockquote"); it is what the markdown import and the
// clipboard conversion produce. The short set writes the short aliases ("bq").
//
// Each lookup is built once per process, on first use, and shared by every render call on
// any thread. Rendering fails only with the core's `RenderError` for an element identifier
// outside the catalogue, which no parser produces.

#include <string>

#include "content/data/types/document.h"
#include "render_core/renders/renderer_lookup.h"

namespace nivra::nivra_render_markup {

const RendererLookup& create_full_lookup();
// The document's metadata block, then its children.
std::string render_full(const RendererLookup& lookup, const Document& document);
// The same with the full lookup.
std::string render_full(const Document& document);

const RendererLookup& create_short_lookup();
// As `render_full`, with the short metadata element.
std::string render_short(const RendererLookup& lookup, const Document& document);
// The same with the short lookup.
std::string render_short(const Document& document);

}  // namespace nivra::nivra_render_markup
