#pragma once

// The plain-text form of a document, and the outline of its section titles. Unlike the
// lookup-driven writers this renderer has its own walk: it keeps the indentation and the list
// counters of the blocks it is inside and builds each block's renderer from that state.
// Property elements leave no trace; only their content is written.

#include <optional>
#include <string>
#include <vector>

#include "content/data/types/document.h"
#include "content/data/types/node.h"

namespace nivra::nivra_render_text {

// The whole document as plain text: sections one after another, separated by a line feed.
// Fails only with `RenderError` for a tree nested deeper than any parser builds.
std::string render_document(const Document& document);

// One line per named top-level section: a tab per level and the trimmed name; lines joined
// by line feeds, nothing before the first or after the last.
std::string render_section_titles(const Document& document);

namespace text_render {

// The node list as plain text, with a fresh state.
std::string render_children(const NodeList& nodes);

// The outline line of a node: present for a section with a name only.
std::optional<std::string> section_title_line(const Node& node);

}  // namespace text_render

}  // namespace nivra::nivra_render_text
