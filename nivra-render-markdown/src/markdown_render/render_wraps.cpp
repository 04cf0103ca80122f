/*
 * Debug text of the render wraps: each `fmt` appends its type name and labelled texts to `out`
 * without clearing it, and passes every text through `text::debug_quote`, so that where one text
 * stops and the next label starts stays visible.
 */
#include "render_markdown/markdown_render/render_wraps.h"

#include "content/utils/text.h"

namespace nivra {

void RenderBlockWrap::fmt(std::string& out) const {
    out += "RenderBlockWrap { start: ";
    text::debug_quote(out, start_text);
    out += ", end: ";
    text::debug_quote(out, end_text);
    out += ", between_start: ";
    text::debug_quote(out, between_start);
    out += ", between_end: ";
    text::debug_quote(out, between_end);
    out += " }";
}

void RenderPropertyWrap::fmt(std::string& out) const {
    out += "RenderPropertyWrap { start: ";
    text::debug_quote(out, start_text);
    out += ", end: ";
    text::debug_quote(out, end_text);
    out += " }";
}

void RenderFixedText::fmt(std::string& out) const {
    out += "RenderFixedText { text: ";
    text::debug_quote(out, text);
    out += " }";
}

}  // namespace nivra
