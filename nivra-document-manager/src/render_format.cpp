/*
 * Maps a format number to a RenderFormat and sends a document to the renderer for that format.
 * from_byte makes sure that a raw byte ends up as a named format, and render_document uses it
 * again for a value its own switch does not know. Section titles are the fallback in both cases.
 */
#include "document_manager/render_format.h"

#include <utility>

#include "content/dump/display_text.h"
#include "content/dump/document_dump.h"
#include "render_core/html/html_page.h"
#include "render_markdown/markdown_render/actual_render_factory.h"
#include "render_markup/markup_render.h"
#include "render_markup/third_render.h"
#include "render_text/text_render/actual_render_factory.h"

namespace nivra::render_format {

// Both switches name every format and have no default, so that the compiler points at each
// of them when a format is added.

RenderFormat from_byte(std::uint8_t value) noexcept {
    // The cast does not check the value, so it may match no enumerator. The switch is the check:
    // named values return from inside it, and others drop out to the fallback below.
    const auto format = static_cast<RenderFormat>(value);
    switch (format) {
        case RenderFormat::SectionTitles:
        case RenderFormat::HtmlPage:
        case RenderFormat::Markdown:
        case RenderFormat::Markup:
        case RenderFormat::Dump:
        case RenderFormat::MarkupShort:
        case RenderFormat::MarkupAlternate:
        case RenderFormat::DisplayText:
        case RenderFormat::PlainText:
            return format;
    }
    return RenderFormat::SectionTitles;
}

std::string render_document(const Document& document, RenderFormat format) {
    switch (format) {
        case RenderFormat::SectionTitles:
            return nivra_render_text::render_section_titles(document);
        case RenderFormat::HtmlPage:
            return nivra_render_core_static::render_html_page(document);
        case RenderFormat::Markdown:
            return nivra_render_markdown::render_document(document);
        case RenderFormat::Markup:
            return nivra_render_markup::render_full(document);
        case RenderFormat::Dump:
            return document_dump::render(document);
        case RenderFormat::MarkupShort:
            return nivra_render_markup::render_short(document);
        case RenderFormat::MarkupAlternate:
            return nivra_render_markup::render_third(document);
        case RenderFormat::DisplayText:
            return to_display_text(document);
        case RenderFormat::PlainText:
            return nivra_render_text::render_document(document);
    }
    // Only a value without a name gets here. from_byte returns a named format, so the second call
    // returns from the switch and the recursion goes no deeper.
    return render_document(document, from_byte(std::to_underlying(format)));
}

}  // namespace nivra::render_format
