/*
 * Converts the telemetry settings to and from a JSON object with one date field. Writing and
 * reading share the field_names table, so the key is spelled in one place and its index must match
 * on both sides.
 */
#include "app_desktop_nivra/modules/telemetry/telemetry_settings.h"

#include <array>
#include <string_view>

#include "modules/json_record.h"

namespace nivra::telemetry {

namespace {
constexpr std::array<std::string_view, 1> field_names{"previous_daily_date"};
}

nlohmann::json TelemetrySettings::serialize() const {
    nlohmann::json value = nlohmann::json::object();
    value[field_names[0]] = json_record::write_date_time(previous_daily_date);
    return value;
}

std::expected<TelemetrySettings, std::string> TelemetrySettings::deserialize(
    const nlohmann::json& value) {
    const auto fields = json_record::fields(value, "TelemetrySettings", field_names);
    if (!fields) {
        return std::unexpected(fields.error());
    }
    auto date = json_record::read_date_time((*fields)[0]);
    if (!date) {
        return std::unexpected(date.error());
    }
    return TelemetrySettings{*date};
}

// nlohmann::json finds this by argument-dependent lookup, which lets a TelemetrySettings be
// assigned straight to a json value.
void to_json(nlohmann::json& out, const TelemetrySettings& settings) {
    out = settings.serialize();
}

}  // namespace nivra::telemetry
