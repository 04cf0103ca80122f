#pragma once

// One entry point that renders a whole document in one of nine forms, so that callers need
// not know the renderers. The markdown import and the clipboard conversion ask for `Markup`.

#include <cstdint>
#include <string>

#include "content/data/types/document.h"

namespace nivra {

enum class RenderFormat : std::uint8_t {
    // One line per named top-level section: a tab per level and the name.
    SectionTitles = 0,
    // A complete, self-contained HTML page.
    HtmlPage = 1,
    Markdown = 2,
    // The markup language with full element names.
    Markup = 3,
    // The annotated diagnostic dump.
    Dump = 4,
    // The markup language with the short element aliases.
    MarkupShort = 5,
    // The third markup form.
    MarkupAlternate = 6,
    // The indented node tree.
    DisplayText = 7,
    PlainText = 8,
};

namespace render_format {

// The format that a byte names; a byte outside the nine names the section titles.
RenderFormat from_byte(std::uint8_t value) noexcept;

// The document in the given form, in a new text. The writers' lookups are built once per
// process and only read, so nothing of one call reaches another and any thread may call.
// A value outside the nine, cast from a byte, is read as `from_byte` reads the byte. Fails
// only with `RenderError` for a tree that no parser builds (an element identifier outside
// the catalogue, nesting beyond the renderers' limit).
std::string render_document(const Document& document, RenderFormat format);

}  // namespace render_format

}  // namespace nivra
