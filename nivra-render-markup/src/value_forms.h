#pragma once

// Attribute value lists of the full and the short markup writers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types/value.h"

namespace nivra::nivra_render_markup::value_forms {

enum class NameSet : unsigned char { Full, Short };

// The writer's own form of a colour name: its words joined by "-" ("alice-blue"), with
// "rebeccapurple" as one word.
std::string_view color_name(ColorName color) noexcept;

// One value in the set's form, without a leading blank.
void append_value(const Value& value, NameSet set, std::string& out);

// One blank and the value's form for every value; nothing for an absent or empty list.
void append_value_list(const ElementAttributes& attributes, NameSet set, std::string& out);

}  // namespace nivra::nivra_render_markup::value_forms
