#pragma once

// Reading the application's records back from the JSON values of the runtime settings
// store. A record comes as an object whose members are matched by name, or as an array of
// its fields in order.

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

// RFC 3339 text with an offset, taken into the local time zone.
std::expected<std::optional<LocalDateTime>, std::string> read_date_time(
    const nlohmann::json* value);
std::expected<std::optional<std::string>, std::string> read_text(const nlohmann::json* value);

nlohmann::json write_date_time(const std::optional<LocalDateTime>& date);
nlohmann::json write_text(const std::optional<std::string>& text);

}  // namespace nivra::json_record
