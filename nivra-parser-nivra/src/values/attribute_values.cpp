/*
 * Turns the text written for an attribute into a typed `Value`. `read_attribute` asks the
 * element's definition whether it takes a value at all, `read_value` picks a reader by kind, and
 * the readers consult the keyword tables or parse the text. Text that a keyword, color or integer
 * reader rejects comes back as an `Invalid` holding the text as written, so failure is a value and
 * not an exception.
 */
#include "parser_nivra/values/attribute_values.h"

#include <charconv>
#include <string>

#include "values/lower_cased.h"

namespace nivra {
namespace {

bool is_hex_digit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The lower-cased text's entry, or the text as written in an `Invalid`.
template <typename V, typename Make>
Value lookup_lower(const TextMap<V>& map, std::string_view text, Make make) {
    // The temporary `LowerCased` lives until the end of this statement, long enough for the
    // lookup; its view must not be kept beyond it.
    const auto found = map.find(LowerCased(text).view());
    if (found == map.end()) {
        return Value::invalid(std::string(text));
    }
    return make(found->second);
}

// Keywords are tried before colors, and a match yields the canonical word, not the spelling used:
// "INV" gives "inverse". Anything else is left to `read_color`, which also produces the `Invalid`.
Value read_keyword_or_color(const KeywordTables& tables, const TextMap<std::string>& keywords,
                            std::string_view text) {
    const auto found = keywords.find(LowerCased(text).view());
    if (found != keywords.end()) {
        return Value::string(found->second);
    }
    return read_color(tables, text);
}

}  // namespace

bool is_hex_color(std::string_view text) noexcept {
    if (!text.starts_with('#')) {
        return false;
    }
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    // Counts exclude the "#": "#abcd" has 4 digits and passes, "#12345" has 5 and fails.
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return false;
    }
    for (const char c : digits) {
        if (!is_hex_digit(c)) {
            return false;
        }
    }
    return true;
}

Value read_color(const KeywordTables& tables, std::string_view text) {
    if (is_hex_color(text)) {
        // The "#" is dropped and the case of the digits kept, so "#ABC" is stored as "ABC". A
        // malformed "#12345" goes on to the name lookup and ends up invalid there.
        return Value::custom_color(std::string(text.substr(1)));
    }
    return lookup_lower(tables.colors, text, [](ColorName color) { return Value{color}; });
}

Value read_integer(std::string_view text) {
    std::string_view number = text;
    // from_chars takes a "-" but no "+": strip exactly one "+", and no sign may follow it.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        // Without this test "+-5" would be read as -5, since the rest is a valid number to
        // from_chars. "++5" needs no test, as from_chars rejects the second "+".
        if (number.starts_with('-')) {
            return Value::invalid(std::string(text));
        }
    }
    std::int64_t value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // `stop != end` rejects trailing characters, as in "5.0"; `error` covers text without digits
    // and values beyond 64 bits.
    if (number.empty() || error != std::errc() || stop != end) {
        return Value::invalid(std::string(text));
    }
    return Value{value};
}

Value read_bullet(const KeywordTables& tables, std::string_view text) {
    // A single byte is first looked up as written, because "A" and "a" are different styles;
    // lower-casing at once would turn "A" into `LowerAlpha`.
    if (text.size() == 1) {
        const auto found = tables.list_styles.find(text);
        if (found != tables.list_styles.end()) {
            return Value{found->second};
        }
    }
    return lookup_lower(tables.list_styles, text, [](BulletStyle style) { return Value{style}; });
}

Value read_check(const KeywordTables& tables, std::string_view text) {
    return lookup_lower(tables.check_values, text, [](bool checked) { return Value{checked}; });
}

std::optional<Value> read_value(const KeywordTables& tables, ValueKind kind,
                                std::string_view text) {
    switch (kind) {
        case ValueKind::Boolean:
            return lookup_lower(tables.booleans, text, [](bool value) { return Value{value}; });
        case ValueKind::Color:
            return read_color(tables, text);
        case ValueKind::Integer:
            return read_integer(text);
        case ValueKind::String:
            return Value::string_from_str(text);
        case ValueKind::Bullet:
            return read_bullet(tables, text);
        case ValueKind::DocLink:
            return Value{DocumentLink::parse(text)};
        case ValueKind::InverseOrColor:
            return read_keyword_or_color(tables, tables.inverse_aliases, text);
        case ValueKind::LayoutOrColor:
            return read_keyword_or_color(tables, tables.table_layouts, text);
    }
    return Value::invalid(std::string(text));
}

std::optional<Value> read_attribute(const KeywordTables& tables,
                                    const ElementDefinition& definition, std::string_view text) {
    // No value means the element takes no attribute, whatever the text says; an unreadable text
    // gives an `Invalid` instead.
    if (definition.requirement == AttributeRequirement::None) {
        return std::nullopt;
    }
    return read_value(tables, definition.value_kind, text);
}

}  // namespace nivra
