#pragma once

// The display text of a document: an indented tree of every node with its kind and attribute
// values. For diagnosis only; it never changes the document.

#include <string>

#include "content/data/types/document.h"

namespace nivra {

// Appends the display text, one line per node, each ended by a line feed. Element names are
// the catalogue's canonical names; an identifier outside the catalogue shows as "?". Fails
// only with `RenderError` for a tree nested deeper than any parser builds.
void to_display_text(const Document& document, std::string& out);
// The display text in a new text.
std::string to_display_text(const Document& document);

}  // namespace nivra
