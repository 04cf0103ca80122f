#pragma once

// Attribute values of elements, and colour values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/data/types/box.h"
#include "content/data/types/bullet_style.h"
#include "content/data/types/color_name.h"
#include "content/data/types/debug_format.h"
#include "content/data/types/document_link.h"

namespace nivra {

// A custom colour's digits as the value reader stored them, without a leading "#".
struct CustomColor {
    std::string text;
    bool operator==(const CustomColor&) const = default;
};

// `Name` or `Value` (a custom colour), in one word: a colour is one of the kinds a `Value`
// holds, and a `Value` is no wider than its widest kind. A custom colour is boxed; a name is
// kept in the word with a mark that no box address carries.
class ColorValue {
  public:
    ColorValue(ColorName name) noexcept;
    ColorValue(CustomColor custom);
    ColorValue(const ColorValue& other);
    ColorValue(ColorValue&& other) noexcept;
    ColorValue& operator=(ColorValue other) noexcept;
    ~ColorValue();

    // The named colour; none for a custom one.
    std::optional<ColorName> name() const noexcept;
    // The custom colour; only for one that `name` gives none for.
    const CustomColor& custom() const noexcept;

    friend bool operator==(const ColorValue& a, const ColorValue& b);

  private:
    // Boxes are aligned to 8 and mark only bit 0, so bit 1 marks a name.
    static constexpr std::uintptr_t kNameMark = 2;
    static constexpr unsigned kNameShift = 8;

    bool is_name() const noexcept { return (bits_ & kNameMark) != 0; }

    std::uintptr_t bits_;
};
static_assert(sizeof(ColorValue) == sizeof(void*));

namespace value {
struct String {
    std::string text;
    bool operator==(const String&) const = default;
};
// An attribute text that does not convert to the kind its element requires.
struct Invalid {
    std::string text;
    bool operator==(const Invalid&) const = default;
};
}  // namespace value

// See element_attributes.h.
class ElementAttributes;

// Variants in this order: Boolean, Bullet, Color, DocLink, Integer, String, Invalid.
class Value : public std::variant<bool, BulletStyle, ColorValue, Box<DocumentLink>, std::int64_t,
                                  Box<value::String>, Box<value::Invalid>> {
  public:
    using variant::variant;

    static Value string_from_str(std::string_view text);
    static Value string(std::string text);
    static Value invalid(std::string text);
    static Value custom_color(std::string text);

    // "true"/"false", the list style's text, `color_name::name` or "#" and the custom
    // digits, the link text form, the decimal integer, the string or invalid text.
    std::string to_text() const;
    // As `to_text`, but a custom colour without its "#".
    std::string to_raw_text() const;
    // Appends `to_text` with `custom_color_prefix` ("#" there, none in `to_raw_text`) before
    // a custom colour's digits. The annotated dump and the third markup writer write their
    // values through it, each with its own forms for the kinds that carry text.
    void append_text(std::string_view custom_color_prefix, std::string& out) const;

    // Appends `to_text` of the first value; nothing when the list is absent or empty or
    // its first value is `Invalid`.
    static void append_first(const ElementAttributes& attributes, std::string& out);
};

// Elements hold their attributes as lists of values.
static_assert(sizeof(Value) <= 2 * sizeof(void*));

void write_debug(std::string& out, const ColorValue& color);
void write_debug(std::string& out, const Value& value);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::ColorValue);
NIVRA_DEBUG_FORMATTER(nivra::Value);
