// JSON text for pages and log lines. Writing never throws: invalid UTF-8 in a payload is
// replaced, not reported, so a bad file name cannot break an answer or an event.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nivra::shell {

// Compact JSON text of the value.
std::string to_json_text(const nlohmann::json& value);

// The value of a JSON text, or none when it does not parse.
std::optional<nlohmann::json> parse_json(std::string_view text);

}  // namespace nivra::shell
