#pragma once

// A whole, self-contained HTML page of a document: a fixed head with the content style sheet
// written inline, the document as the body, and the closing tags.

#include <string>

#include "content/data/types/document.h"
#include "render_core/renders/renderer_lookup.h"

namespace nivra::nivra_render_core_static {

// The page of the document, its children walked with the lookup (from `create_html_lookup`
// of the same document).
std::string render_html_page(const DocumentLookup& lookup, const Document& document);

// The page of the document with its own lookup.
std::string render_html_page(const Document& document);

}  // namespace nivra::nivra_render_core_static
