/*
 * Converts the updater's stored state, a check date and a skipped version, to and from a JSON
 * object. Reading stops at the first field that fails and returns its error, so a partly filled
 * value is never handed out.
 */
#include "app_desktop_nivra/modules/updater/update_settings.h"

#include <array>
#include <string_view>

#include "modules/json_record.h"

namespace nivra::updater {

namespace {
// Index 0 is the date and index 1 the version in serialize and deserialize alike, so a reordering
// here must be followed in both.
constexpr std::array<std::string_view, 2> field_names{"previous_check_date", "skip_version"};
}

nlohmann::json UpdateSettings::serialize() const {
    nlohmann::json value = nlohmann::json::object();
    value[field_names[0]] = json_record::write_date_time(previous_check_date);
    value[field_names[1]] = json_record::write_text(skip_version);
    return value;
}

std::expected<UpdateSettings, std::string> UpdateSettings::deserialize(
    const nlohmann::json& value) {
    const auto fields = json_record::fields(value, "UpdateSettings", field_names);
    if (!fields) {
        return std::unexpected(fields.error());
    }
    auto date = json_record::read_date_time((*fields)[0]);
    if (!date) {
        return std::unexpected(date.error());
    }
    auto version = json_record::read_text((*fields)[1]);
    if (!version) {
        return std::unexpected(version.error());
    }
    return UpdateSettings{*date, std::move(*version)};
}

// Found by nlohmann::json through argument-dependent lookup when an UpdateSettings is converted to
// JSON.
void to_json(nlohmann::json& out, const UpdateSettings& settings) {
    out = settings.serialize();
}

}  // namespace nivra::updater
