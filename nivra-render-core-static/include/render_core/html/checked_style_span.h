#pragma once

// A style span whose value is document text, such as a font name or size. The declaration
// is written only when the element's first attribute text passes the check for its property
// (see css_values.h); otherwise the span is written without a style, so that its content
// stays where it was.

#include <memory>
#include <string>
#include <string_view>

#include "render_core/renders/element_renderers.h"

namespace nivra {

class RenderCheckedStyleSpan final : public PropertyRenderer {
  public:
    using Check = bool (*)(std::string_view) noexcept;

    RenderCheckedStyleSpan(std::string_view property, Check check)
        : property_(property), check_(check) {}

    void fmt(std::string& out) const override;
    // `<span style="` + property + ": " + value + `;">`, or "<span>".
    void start(const PropertyElement& element, std::string& out) const override;
    // As `start`: the value is the attribute, whatever the element encloses.
    void start_with_content(const PropertyElement& element, std::string_view content,
                            std::string& out) const override;
    void end(const PropertyElement& element, std::string& out) const override;
    bool reads_content() const noexcept override { return false; }

  private:
    std::string property_;
    Check check_;
};

// The renderers of "font-name" and "font-size": a font-family list, a font size.
std::unique_ptr<PropertyRenderer> font_family_span();
std::unique_ptr<PropertyRenderer> font_size_span();

}  // namespace nivra
