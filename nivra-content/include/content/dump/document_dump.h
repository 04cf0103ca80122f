#pragma once

// The annotated dump of a document: its markup structure line by line, with notes at the
// right margin where each element closes and what went wrong (invalid elements, stray
// terminators, properties never closed). For diagnosis only; it never changes the document.

#include <string>

#include "content/data/types/document.h"

namespace nivra::document_dump {

// Appends the dump, every line ended by a line feed. Element names are the catalogue's
// canonical names; an identifier outside the catalogue shows as "?". Fails only with
// `RenderError` for a tree nested deeper than any parser builds.
void render(const Document& document, std::string& out);
// The dump in a new text.
std::string render(const Document& document);

}  // namespace nivra::document_dump
