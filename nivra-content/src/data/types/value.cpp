#include "content/data/types/value.h"

#include <fmt/format.h>

#include "debug_writer.h"
#include "overloaded.h"

namespace nivra {
namespace {

std::string to_text(const Value& value, std::string_view custom_color_prefix) {
    return std::visit(Overloaded{
                          [](bool boolean) { return std::string(boolean ? "true" : "false"); },
                          [](BulletStyle style) { return std::string(bullet_style::text(style)); },
                          [&](const ColorValue& color) {
                              if (const auto* name = std::get_if<ColorName>(&color)) {
                                  return std::string(color_name::name(*name));
                              }
                              return std::string(custom_color_prefix) +
                                     std::get<Box<CustomColor>>(color)->text;
                          },
                          [](const Box<DocumentLink>& link) { return link->to_link_text(); },
                          [](std::int64_t integer) { return fmt::format_int(integer).str(); },
                          [](const Box<value::String>& string) { return string->text; },
                          [](const Box<value::Invalid>& invalid) { return invalid->text; },
                      },
                      value);
}

}  // namespace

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
    return nivra::to_text(*this, "#");
}

std::string Value::to_raw_text() const {
    return nivra::to_text(*this, "");
}

void Value::append_first(const std::optional<std::vector<Value>>& attributes, std::string& out) {
    if (!attributes || attributes->empty() ||
        std::holds_alternative<Box<value::Invalid>>(attributes->front())) {
        return;
    }
    out += attributes->front().to_text();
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
