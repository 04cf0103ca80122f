/*
 * Implements attribute values and their text forms. A ColorValue packs either a colour name or an
 * owning handle to a boxed CustomColor into the one word bits_, and copying, destroying and
 * comparing depend on which of the two it is. Value is a variant whose text comes from
 * append_text; to_text and to_raw_text differ only in the prefix they pass for a custom colour.
 * The write_debug functions show the alternative's name along with its content.
 */
#include "content/data/types/value.h"

#include <utility>

#include <fmt/format.h>

#include "content/data/types/element_attributes.h"
#include "debug_writer.h"
#include "shared/utils/overloaded.h"

namespace nivra {

ColorValue::ColorValue(ColorName name) noexcept
    : bits_((static_cast<std::uintptr_t>(name) << kNameShift) | kNameMark) {}

ColorValue::ColorValue(CustomColor custom)
    : bits_(box_storage::make<CustomColor>(std::move(custom))) {}

// A name is copied as bits, but a boxed colour is cloned, as two objects sharing one box would
// both destroy it.
ColorValue::ColorValue(const ColorValue& other)
    : bits_(other.is_name() ? other.bits_ : box_storage::make<CustomColor>(other.custom())) {}

// Leaves `other` as the name with value 0, which owns nothing, so its destructor doesn't free the
// box that moved here.
ColorValue::ColorValue(ColorValue&& other) noexcept
    : bits_(std::exchange(other.bits_, kNameMark)) {}

// Taking `other` by value makes the copy before anything changes; after the swap the parameter's
// destructor frees the old box, and self-assignment needs no check.
ColorValue& ColorValue::operator=(ColorValue other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
}

ColorValue::~ColorValue() {
    if (!is_name()) {
        box_storage::destroy<CustomColor>(bits_);
    }
}

std::optional<ColorName> ColorValue::name() const noexcept {
    if (!is_name()) {
        return std::nullopt;
    }
    return static_cast<ColorName>(bits_ >> kNameShift);
}

// Call this only when is_name() is false; the bits of a name are no box handle.
const CustomColor& ColorValue::custom() const noexcept {
    return *box_storage::get<CustomColor>(bits_);
}

bool operator==(const ColorValue& a, const ColorValue& b) {
    // Names are equal when their bits are. A name never equals a custom colour, even one whose
    // text spells that name.
    if (a.is_name() || b.is_name()) {
        return a.bits_ == b.bits_;
    }
    return a.custom() == b.custom();
}

Value Value::string_from_str(std::string_view text) {
    return value::String{std::string(text)};
}

Value Value::string(std::string text) {
    return value::String{std::move(text)};
}

Value Value::invalid(std::string text) {
    return value::Invalid{std::move(text)};
}

Value Value::custom_color(std::string text) {
    return ColorValue{CustomColor{std::move(text)}};
}

std::string Value::to_text() const {
    std::string out;
    append_text("#", out);
    return out;
}

std::string Value::to_raw_text() const {
    std::string out;
    append_text("", out);
    return out;
}

void Value::append_text(std::string_view custom_color_prefix, std::string& out) const {
    std::visit(
        Overloaded{
            [&](bool boolean) { out += boolean ? "true" : "false"; },
            [&](BulletStyle style) { out += bullet_style::text(style); },
            [&](const ColorValue& color) {
                if (const auto name = color.name()) {
                    out += color_name::name(*name);
                } else {
                    // With the text "ff0000", to_text gives "#ff0000" and to_raw_text gives
                    // "ff0000".
                    out += custom_color_prefix;
                    out += color.custom().text;
                }
            },
            [&](const Box<DocumentLink>& link) { out += link->to_link_text(); },
            [&](std::int64_t integer) { fmt::format_to(std::back_inserter(out), "{}", integer); },
            [&](const Box<value::String>& string) { out += string->text; },
            [&](const Box<value::Invalid>& invalid) { out += invalid->text; },
        },
        static_cast<const variant&>(*this));
}

void Value::append_first(const ElementAttributes& attributes, std::string& out) {
    // Only the first attribute counts: when it is invalid, nothing is appended even if valid ones
    // follow.
    if (!attributes || attributes->empty() ||
        std::holds_alternative<Box<value::Invalid>>(attributes->front())) {
        return;
    }
    attributes->front().append_text("#", out);
}

void write_debug(std::string& out, const ColorValue& color) {
    if (const auto name = color.name()) {
        debug::tuple(out, "Name", *name);
    } else {
        debug::tuple(out, "Value", color.custom().text);
    }
}

void write_debug(std::string& out, const Value& value) {
    std::visit(
        Overloaded{
            [&](bool boolean) { debug::tuple(out, "Boolean", boolean); },
            [&](BulletStyle style) { debug::tuple(out, "Bullet", style); },
            [&](const ColorValue& color) { debug::tuple(out, "Color", color); },
            [&](const Box<DocumentLink>& link) { debug::tuple(out, "DocLink", *link); },
            [&](std::int64_t integer) { debug::tuple(out, "Integer", integer); },
            [&](const Box<value::String>& string) { debug::tuple(out, "String", string->text); },
            [&](const Box<value::Invalid>& invalid) {
                debug::tuple(out, "Invalid", invalid->text);
            },
        },
        value);
}

}  // namespace nivra
