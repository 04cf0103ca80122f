#pragma once

// The markdown form of a document. Unlike the HTML renderer this writer has its own walk: it
// keeps the line prefixes of quotes and indents, list counters and the table mode while it
// goes, and builds each element's renderer from that state. What markdown cannot express
// (cards, colours, underline, nested tables) is written as inline HTML.

#include <string>

#include "content/data/types/document.h"

namespace nivra::nivra_render_markdown {

// The whole document as markdown. Fails only with `RenderError` for a tree nested deeper
// than any parser builds.
std::string render_document(const Document& document);

}  // namespace nivra::nivra_render_markdown
