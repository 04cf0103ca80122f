#include "document_manager/render_format.h"

#include "content/dump/display_text.h"
#include "content/dump/document_dump.h"
#include "render_core/html/html_page.h"
#include "render_core/html/html_renderer.h"
#include "render_markdown/markdown_render/actual_render_factory.h"
#include "render_markup/markup_render.h"
#include "render_markup/third_render.h"
#include "render_text/text_render/actual_render_factory.h"

namespace nivra::render_format {

std::string render_document(const Document& document, RenderFormat format) {
    switch (format) {
        case RenderFormat::HtmlPage:
            return nivra_render_core_static::render_html_page(
                nivra_render_core_static::create_html_lookup(document), document);
        case RenderFormat::Markdown:
            return nivra_render_markdown::render_document(document);
        case RenderFormat::Markup:
            return nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(),
                                                    document);
        case RenderFormat::Dump: {
            std::string out;
            document_dump::render(document, out);
            return out;
        }
        case RenderFormat::MarkupShort:
            return nivra_render_markup::render_short(nivra_render_markup::create_short_lookup(),
                                                     document);
        case RenderFormat::MarkupAlternate:
            return nivra_render_markup::render_third(nivra_render_markup::create_third_lookup(),
                                                     document);
        case RenderFormat::DisplayText: {
            std::string out;
            to_display_text(document, out);
            return out;
        }
        case RenderFormat::PlainText:
            return nivra_render_text::render_document(document);
        case RenderFormat::SectionTitles:
        default:
            return nivra_render_text::render_section_titles(document);
    }
}

}  // namespace nivra::render_format
