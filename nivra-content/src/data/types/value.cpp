#include "content/data/types/value.h"

#include <fmt/format.h>

#include "debug_writer.h"
#include "shared/utils/overloaded.h"

namespace nivra {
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
                if (const auto* name = std::get_if<ColorName>(&color)) {
                    out += color_name::name(*name);
                } else {
                    out += custom_color_prefix;
                    out += std::get<Box<CustomColor>>(color)->text;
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
    if (!attributes || attributes->empty() ||
        std::holds_alternative<Box<value::Invalid>>(attributes->front())) {
        return;
    }
    attributes->front().append_text("#", out);
}

void write_debug(std::string& out, const ColorValue& color) {
    if (const auto* name = std::get_if<ColorName>(&color)) {
        debug::tuple(out, "Name", *name);
    } else {
        debug::tuple(out, "Value", std::get<Box<CustomColor>>(color)->text);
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
