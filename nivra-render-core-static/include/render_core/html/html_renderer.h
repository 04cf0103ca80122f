#pragma once

// The HTML renderer: the render set that turns documents into the HTML of document windows
// and of standalone pages. Both forms share one lookup, built once per process, and differ
// only in where images point, which each document brings to its walks.

#include <memory>
#include <string_view>

#include "content/data/types/document.h"
#include "render_core/engine_options.h"
#include "render_core/renders/image_locations.h"
#include "render_core/renders/renderer.h"
#include "render_core/renders/renderer_lookup.h"

namespace nivra::nivra_render_core_static {

// The set named "Default" with an HTML renderer for every block element, property element
// and kind of content.
RenderSet html_render_set();

// Images of a page written beside a folder named after the document: relative locations
// below the file stem + "/"; in a page of a file, absolute locations as they are.
ImageLocations page_image_locations(const Document& document);

// Images of a document window, as URLs of the window's asset base (a text ending in "/"): for
// a document read from a file, relative locations below its folder (markdown) or below the
// folder named after it (others), absolute locations below the base itself, every path
// segment percent-encoded. Web documents and documents without a source keep their
// locations below the document's address, or as they are.
ImageLocations window_image_locations(const Document& document, std::string_view asset_base);

// The shared lookup with the image locations of a standalone page of the document.
DocumentLookup create_html_lookup(const Document& document);

// The renderer of a document window, with the layers that the options ask for.
std::unique_ptr<Renderer> create_renderer(const EngineOptions& options, const Document& document,
                                          std::string_view asset_base);

}  // namespace nivra::nivra_render_core_static
