/*
 * Turns attribute values into markup text for the two writers that pick their spelling through a
 * NameSet. A list goes value by value through append_value, which dispatches on the type held:
 * strings, invalid values and document links take the string form from markup_text, while flags,
 * numbers, colours and bullet styles are written directly. The set matters for bullet styles
 * alone, so both writers share the other forms. Text is appended to the caller's string, and
 * nothing is kept between calls.
 */
#include "value_forms.h"

#include <array>
#include <variant>

#include <fmt/format.h>

#include "content/data/types/element_attributes.h"
#include "markup_text.h"
#include "shared/utils/overloaded.h"

namespace nivra::nivra_render_markup::value_forms {
namespace {

// In `ColorName` order.
constexpr std::array<std::string_view, color_name_count> color_names{
    "mid-yellow-green",
    "mid-green-cyan",
    "mid-cyan-blue",
    "mid-magenta-red",
    "alice-blue",
    "antique-white",
    "aqua",
    "aquamarine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanched-almond",
    "blue-violet",
    "blue",
    "brown",
    "burlywood",
    "cadet-blue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflower-blue",
    "cornsilk",
    "crimson",
    "cyan",
    "dark-blue",
    "dark-cyan",
    "dark-goldenrod",
    "dark-gray",
    "dark-green",
    "dark-khaki",
    "dark-magenta",
    "dark-olive-green",
    "dark-orange",
    "dark-orchid",
    "dark-red",
    "dark-salmon",
    "dark-sea-green",
    "dark-slate-blue",
    "dark-slate-gray",
    "dark-turquoise",
    "dark-violet",
    "deep-pink",
    "deep-sky-blue",
    "dim-gray",
    "dodger-blue",
    "firebrick",
    "floral-white",
    "forest-green",
    "fuchsia",
    "gainsboro",
    "ghost-white",
    "gold",
    "goldenrod",
    "gray",
    "green-yellow",
    "green",
    "honeydew",
    "hot-pink",
    "indian-red",
    "indigo",
    "ivory",
    "khaki",
    "lavender-blush",
    "lavender",
    "lawn-green",
    "lemon-chiffon",
    "light-blue",
    "light-coral",
    "light-cyan",
    "light-goldenrod-yellow",
    "light-gray",
    "light-green",
    "light-pink",
    "light-salmon",
    "light-sea-green",
    "light-sky-blue",
    "light-slate-gray",
    "light-steel-blue",
    "light-yellow",
    "lime-green",
    "lime",
    "linen",
    "magenta",
    "maroon",
    "medium-aquamarine",
    "medium-blue",
    "medium-orchid",
    "medium-purple",
    "medium-sea-green",
    "medium-slate-blue",
    "medium-spring-green",
    "medium-turquoise",
    "medium-violet-red",
    "midnight-blue",
    "mint-cream",
    "misty-rose",
    "moccasin",
    "navajo-white",
    "navy",
    "old-lace",
    "olive-drab",
    "olive",
    "orange-red",
    "orange",
    "orchid",
    "pale-goldenrod",
    "pale-green",
    "pale-turquoise",
    "pale-violet-red",
    "papaya-whip",
    "peach-puff",
    "peru",
    "pink",
    "plum",
    "powder-blue",
    "purple",
    "rebeccapurple",
    "red",
    "rosy-brown",
    "royal-blue",
    "saddle-brown",
    "salmon",
    "sandy-brown",
    "sea-green",
    "seashell",
    "sienna",
    "silver",
    "sky-blue",
    "slate-blue",
    "slate-gray",
    "snow",
    "spring-green",
    "steel-blue",
    "tan",
    "teal",
    "thistle",
    "tomato",
    "turquoise",
    "violet",
    "wheat",
    "white-smoke",
    "white",
    "yellow-green",
    "yellow",
    "transparent",
};

// Short has signs for two styles: Asterisk gives "*" and Dash gives "-". The other styles fall
// through to the same word in both sets, so Decimal reads "decimal" either way.
std::string_view bullet_form(BulletStyle style, NameSet set) noexcept {
    if (set == NameSet::Short) {
        if (style == BulletStyle::Asterisk) {
            return "*";
        }
        if (style == BulletStyle::Dash) {
            return "-";
        }
    }
    return bullet_style::text(style);
}

}  // namespace

std::string_view color_name(ColorName color) noexcept {
    // The enumerator is the index and is not range-checked, so the table must match ColorName
    // entry for entry. A surplus name fails to compile, but a missing one compiles: it shifts the
    // names after it and leaves an empty view in the last slot.
    return color_names[static_cast<std::size_t>(color)];
}

void append_value(const Value& value, NameSet set, std::string& out) {
    // There is no catch-all handler. A new alternative that converts implicitly to bool or
    // std::int64_t could land in that handler without a compile error, so give it one of its own.
    std::visit(
        Overloaded{
            [&](bool flag) { out += flag ? "true" : "false"; },
            [&](BulletStyle style) { out += bullet_form(style, set); },
            [&](const ColorValue& color) {
                // custom() is read only when there is no name: custom text "80ff00" becomes
                // "#80ff00".
                if (const auto name = color.name()) {
                    out += color_name(*name);
                } else {
                    out += '#';
                    out += color.custom().text;
                }
            },
            [&](const Box<DocumentLink>& link) {
                // The link becomes one text before the string rules apply, so a blank in one part
                // puts the whole link in quotes.
                markup_text::append_string_value(link->to_link_text(), out);
            },
            [&](std::int64_t number) { fmt::format_to(std::back_inserter(out), "{}", number); },
            [&](const Box<value::String>& text) {
                markup_text::append_string_value(text->text, out);
            },
            [&](const Box<value::Invalid>& text) {
                // Invalid text is written exactly like a string, so the output does not tell the
                // two apart.
                markup_text::append_string_value(text->text, out);
            },
        },
        static_cast<const Value::variant&>(value));
}

void append_value_list(const ElementAttributes& attributes, NameSet set, std::string& out) {
    // An absent list must not reach the dereference in the loop.
    if (!attributes) {
        return;
    }
    for (const Value& value : *attributes) {
        // The blank is written even when the value itself adds nothing, so an empty string between
        // two others shows as two blanks in a row.
        out += ' ';
        append_value(value, set, out);
    }
}

}  // namespace nivra::nivra_render_markup::value_forms
