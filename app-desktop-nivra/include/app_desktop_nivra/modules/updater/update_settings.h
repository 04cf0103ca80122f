#pragma once

// The update check's record in the runtime settings store, under "updater".

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shared/utils/dates.h"

namespace nivra::updater {

inline constexpr const char* update_settings_key = "updater";

struct UpdateSettings {
    // When the update check last ran.
    std::optional<LocalDateTime> previous_check_date;
    // The version the update check offered last.
    std::optional<std::string> skip_version;

    // An object with both members; an absent one is null, a date RFC 3339 text.
    nlohmann::json serialize() const;
    // From an object (members by name, others skipped) or an array of exactly two
    // elements; a null or missing member leaves its field empty. The error text names what
    // was expected.
    static std::expected<UpdateSettings, std::string> deserialize(const nlohmann::json& value);

    bool operator==(const UpdateSettings&) const = default;
};

// Lets the settings store convert the record.
void to_json(nlohmann::json& out, const UpdateSettings& settings);

}  // namespace nivra::updater
