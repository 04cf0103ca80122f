#pragma once

// The daily ping's record in the runtime settings store, under "telemetry".

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shared/utils/dates.h"

namespace nivra::telemetry {

inline constexpr const char* telemetry_settings_key = "telemetry";

struct TelemetrySettings {
    // When the daily ping was last sent.
    std::optional<LocalDateTime> previous_daily_date;

    // An object with the member; null when absent, else RFC 3339 text.
    nlohmann::json serialize() const;
    // From an object (members by name, others skipped) or an array of exactly one element.
    static std::expected<TelemetrySettings, std::string> deserialize(const nlohmann::json& value);

    bool operator==(const TelemetrySettings&) const = default;
};

// Lets the settings store convert the record.
void to_json(nlohmann::json& out, const TelemetrySettings& settings);

}  // namespace nivra::telemetry
