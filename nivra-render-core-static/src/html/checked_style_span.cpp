/*
 * Writes a property element as a span with one CSS declaration, whose value is the element's first
 * attribute if the check given at construction accepts it. The factories at the end pair a CSS
 * property name with its check from `css_values`.
 */
#include "render_core/html/checked_style_span.h"

#include <optional>

#include "content/data/types.h"
#include "content/utils/text.h"
#include "render_core/html/css_values.h"
#include "render_core/html/html_text.h"
#include "render_core/renders/element_fragment.h"

namespace nivra {

void RenderCheckedStyleSpan::fmt(std::string& out) const {
    out += "RenderCheckedStyleSpan { property: ";
    text::debug_quote(out, property_);
    out += " }";
}

void RenderCheckedStyleSpan::start(const PropertyElement& element, std::string& out) const {
    const std::optional<std::string> value = first_attribute_text(element.attributes);
    // A missing or refused value still opens a bare span, since `end` closes one without looking
    // at the element.
    if (!value || !check_(*value)) {
        out += "<span>";
        return;
    }
    out += "<span style=\"";
    out += property_;
    out += ": ";
    // The checked value may hold quotes (a font family list); escaped, they stay inside the
    // attribute and reach the style as quotes.
    html_text::append_escaped_attribute(*value, out);
    out += ";\">";
}

void RenderCheckedStyleSpan::start_with_content(const PropertyElement& element, std::string_view,
                                                std::string& out) const {
    start(element, out);
}

void RenderCheckedStyleSpan::end(const PropertyElement&, std::string& out) const {
    out += "</span>";
}

std::unique_ptr<PropertyRenderer> font_family_span() {
    return std::make_unique<RenderCheckedStyleSpan>("font-family", css_values::is_font_family);
}

// "12px" passes the check and becomes the declaration "font-size: 12px;", while "12" has no unit,
// is refused and leaves the span bare.
std::unique_ptr<PropertyRenderer> font_size_span() {
    return std::make_unique<RenderCheckedStyleSpan>("font-size", css_values::is_font_size);
}

}  // namespace nivra
