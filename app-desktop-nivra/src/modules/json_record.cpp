/*
 * Reads records and single values out of parsed JSON and reports mismatches as text instead of
 * throwing. A record is first split into one pointer per field by fields or members, and the read
 * functions then turn each pointer into a value. The two splitters differ in null handling: fields
 * folds JSON null into absent, members keeps it apart. The pointers refer into the JSON passed in,
 * so that value must outlive them and stay unchanged. The write functions do the reverse for
 * optional values.
 */
#include "json_record.h"

#include <fmt/format.h>

namespace nivra::json_record {

namespace {

std::string describe(const nlohmann::json& value) {
    const auto dump = [&] {
        // The replace handler matters for strings that are not valid UTF-8: the default one would
        // throw while the error message is being built.
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return fmt::format("boolean `{}`", dump());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return fmt::format("integer `{}`", dump());
        case nlohmann::json::value_t::number_float:
            return fmt::format("floating point `{}`", dump());
        case nlohmann::json::value_t::string:
            // No backticks here, because dump already puts quotes around the string: abc is
            // described as string "abc".
            return fmt::format("string {}", dump());
        case nlohmann::json::value_t::array:
            return "sequence";
        case nlohmann::json::value_t::object:
            return "map";
        // Reached by the library's remaining kinds, binary and discarded values.
        default:
            return "value";
    }
}

// Folds a null pointer and a JSON null into nullptr, so that callers have a single test for "no
// value".
const nlohmann::json* present(const nlohmann::json* value) {
    return value != nullptr && !value->is_null() ? value : nullptr;
}

std::string invalid_length(std::size_t found, std::string_view record_name, std::size_t expected) {
    // One expected field gives "1 element"; zero or several give the plural.
    return fmt::format("invalid length {}, expected struct {} with {} element{}", found,
                       record_name, expected, expected == 1 ? "" : "s");
}

}  // namespace

std::string invalid_type(const nlohmann::json& value, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", describe(value), expected);
}

std::string missing_field(std::string_view name) {
    return fmt::format("missing field `{}`", name);
}

std::expected<std::vector<const nlohmann::json*>, std::string> members(
    const nlohmann::json& value, std::string_view record_name,
    std::span<const std::string_view> field_names, std::span<const std::string> duplicates) {
    std::vector<const nlohmann::json*> result(field_names.size(), nullptr);
    if (value.is_object()) {
        // A parsed object holds one value per key, so repeats can only be known from the separate
        // list. With that list as the outer loop, the error names the first repeated key in the
        // text's order, not in field order. Repeats of unknown keys pass.
        for (const auto& key : duplicates) {
            for (const auto name : field_names) {
                if (key == name) {
                    return std::unexpected(fmt::format("duplicate field `{}`", key));
                }
            }
        }
        for (std::size_t i = 0; i < field_names.size(); ++i) {
            const auto found = value.find(std::string(field_names[i]));
            if (found != value.end()) {
                // A JSON null is stored as a pointer to that null, and only an absent member stays
                // nullptr.
                result[i] = &*found;
            }
        }
        return result;
    }
    if (value.is_array()) {
        // In array form each field needs its place. For three fields, two elements give "invalid
        // length 2, expected struct … with 3 elements", and four give "invalid length 4, expected
        // fewer elements in array".
        if (value.size() < field_names.size()) {
            return std::unexpected(invalid_length(value.size(), record_name, field_names.size()));
        }
        if (value.size() > field_names.size()) {
            return std::unexpected(
                fmt::format("invalid length {}, expected fewer elements in array", value.size()));
        }
        for (std::size_t i = 0; i < field_names.size(); ++i) {
            result[i] = &value[i];
        }
        return result;
    }
    return std::unexpected(invalid_type(value, fmt::format("struct {}", record_name)));
}

std::expected<std::uint64_t, std::string> read_u64(const nlohmann::json& value) {
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and one
    // above the int64 maximum would not survive the signed read below.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // A value built in code from a signed integer may be stored as signed though it is not
        // negative; 5 is accepted here, -1 is refused.
        if (number >= 0) {
            return static_cast<std::uint64_t>(number);
        }
        return std::unexpected(fmt::format("invalid value: integer `{}`, expected u64", number));
    }
    return std::unexpected(invalid_type(value, "u64"));
}

std::expected<std::string, std::string> read_string(const nlohmann::json& value) {
    if (!value.is_string()) {
        return std::unexpected(invalid_type(value, "a string"));
    }
    return value.get<std::string>();
}

std::expected<std::vector<const nlohmann::json*>, std::string> fields(
    const nlohmann::json& value, std::string_view record_name,
    std::span<const std::string_view> field_names) {
    std::vector<const nlohmann::json*> result(field_names.size(), nullptr);
    if (value.is_object()) {
        for (std::size_t i = 0; i < field_names.size(); ++i) {
            const auto found = value.find(std::string(field_names[i]));
            if (found != value.end()) {
                // A member set to null ends up the same as one left out, so a reader of optional
                // fields sees nullptr in both cases.
                result[i] = present(&*found);
            }
        }
        return result;
    }
    if (value.is_array()) {
        if (value.size() < field_names.size()) {
            return std::unexpected(invalid_length(value.size(), record_name, field_names.size()));
        }
        if (value.size() > field_names.size()) {
            return std::unexpected(
                fmt::format("invalid length {}, expected fewer elements in array", value.size()));
        }
        for (std::size_t i = 0; i < field_names.size(); ++i) {
            // Null elements become nullptr too, but they still count towards the length checked
            // above.
            result[i] = present(&value[i]);
        }
        return result;
    }
    return std::unexpected(invalid_type(value, fmt::format("struct {}", record_name)));
}

std::expected<std::optional<LocalDateTime>, std::string> read_date_time(
    const nlohmann::json* value) {
    // An absent value is a success holding an empty optional, not an error. A pointer to a JSON
    // null, as members can return, fails the string test below instead.
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        return std::unexpected(invalid_type(*value, "an RFC 3339 date and time string"));
    }
    const auto& text = value->get_ref<const std::string&>();
    auto date = dates::parse_rfc3339(text);
    if (!date) {
        return std::unexpected(fmt::format("invalid date and time \"{}\": {}", text, date.error()));
    }
    return *date;
}

std::expected<std::optional<std::string>, std::string> read_text(const nlohmann::json* value) {
    // Only a null pointer means "no text"; an empty JSON string comes back as an empty string that
    // is present.
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        return std::unexpected(invalid_type(*value, "a string"));
    }
    return value->get<std::string>();
}

nlohmann::json write_date_time(const std::optional<LocalDateTime>& date) {
    // An empty optional is written as an explicit null, which fields later reads back as absent.
    return date ? nlohmann::json(dates::to_rfc3339(*date)) : nlohmann::json(nullptr);
}

nlohmann::json write_text(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace nivra::json_record
