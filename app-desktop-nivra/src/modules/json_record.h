#pragma once

// Reading the application's records back from the JSON values of the runtime settings
// store. A record comes as an object whose members are matched by name, or as an array of
// its fields in order.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shared/utils/dates.h"

namespace nivra::json_record {

// One entry per field, in field order: the value, or null when it is absent or JSON null.
// Errors: "invalid type: …, expected struct <name>", "invalid length N, expected struct
// <name> with K elements" and "invalid length N, expected fewer elements in array".
std::expected<std::vector<const nlohmann::json*>, std::string> fields(
    const nlohmann::json& value, std::string_view record_name,
    std::span<const std::string_view> field_names);

// The stricter reading of the command arguments. A JSON null stays in place (absent members
// give nullptr), so that a required field tells null from absent. A member named in
// `duplicates` (the keys the raw text repeats, in text order) refuses the record with
// "duplicate field `<key>`"; unknown members are ignored. Array errors as for `fields`.
std::expected<std::vector<const nlohmann::json*>, std::string> members(
    const nlohmann::json& value, std::string_view record_name,
    std::span<const std::string_view> field_names, std::span<const std::string> duplicates);

// "missing field `<name>`"
std::string missing_field(std::string_view name);
// "invalid type: <what was found>, expected <expected>"
std::string invalid_type(const nlohmann::json& value, std::string_view expected);

// A non-negative integer: "invalid value: integer `-1`, expected u64" for a negative one and
// the type message for anything else.
std::expected<std::uint64_t, std::string> read_u64(const nlohmann::json& value);
// A string, null included in the type message.
std::expected<std::string, std::string> read_string(const nlohmann::json& value);

// RFC 3339 text with an offset, taken into the local time zone.
std::expected<std::optional<LocalDateTime>, std::string> read_date_time(
    const nlohmann::json* value);
std::expected<std::optional<std::string>, std::string> read_text(const nlohmann::json* value);

nlohmann::json write_date_time(const std::optional<LocalDateTime>& date);
nlohmann::json write_text(const std::optional<std::string>& text);

}  // namespace nivra::json_record
