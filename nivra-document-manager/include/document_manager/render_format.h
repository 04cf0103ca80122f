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

// The document in the given form, in a new text. Lookups are built for the call and dropped
// after it; nothing is kept between calls. A value outside the nine gives the section
// titles. Fails only with `RenderError` for a tree that no parser builds (an element
// identifier outside the catalogue, nesting beyond the renderers' limit).
std::string render_document(const Document& document, RenderFormat format);

}  // namespace render_format

}  // namespace nivra
