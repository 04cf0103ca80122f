#include "attribute_text.h"

#include <variant>

#include "render_core/html/html_text.h"

namespace nivra::attribute_text {

bool has_first(const ElementAttributes& attributes) noexcept {
    return attributes && !attributes->empty() &&
           !std::holds_alternative<Box<value::Invalid>>(attributes->front());
}

bool append_first_escaped(const ElementAttributes& attributes, std::string& out) {
    if (!has_first(attributes)) {
        return false;
    }
    const Value& first = attributes->front();
    // Strings are the common case (class names, addresses): escape them in place instead of
    // copying them through `to_text`.
    if (const auto* text = std::get_if<Box<value::String>>(&first)) {
        html_text::append_escaped_attribute((*text)->text, out);
    } else {
        html_text::append_escaped_attribute(first.to_text(), out);
    }
    return true;
}

}  // namespace nivra::attribute_text
