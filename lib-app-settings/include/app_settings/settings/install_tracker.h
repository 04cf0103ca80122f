#pragma once

// The installation record under the settings key "installed": which version ran last, when
// the application first ran and when its version last changed. Checked once at start-up.

#include <expected>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app_settings/settings/settings_store.h"
#include "shared/types/app_info.h"
#include "shared/utils/dates.h"

namespace nivra {

struct InstallDetails {
    std::string version;
    LocalDateTime first;
    LocalDateTime latest;

    // An object with the keys "version", "first" and "latest" (other keys are ignored), or an
    // array of exactly these three values in that order. Date-times are RFC 3339 text of any
    // offset and come back in the local zone.
    static std::expected<InstallDetails, std::string> from_json(const nlohmann::json& value);
    bool operator==(const InstallDetails&) const = default;
};

// The object form, date-times as RFC 3339 text in local time.
void to_json(nlohmann::json& json, const InstallDetails& details);

class InstallState {
  public:
    enum class Kind { first_run, updated, unchanged };

    // No record existed.
    static InstallState first_run() { return InstallState(Kind::first_run, {}); }
    // The record named another version, given as it was stored.
    static InstallState updated(std::string previous_version) {
        return InstallState(Kind::updated, std::move(previous_version));
    }
    // The record names the running version, or cannot be read; nothing was written.
    static InstallState unchanged() { return InstallState(Kind::unchanged, {}); }

    Kind kind() const noexcept { return kind_; }
    // Empty unless updated.
    const std::string& previous_version() const noexcept { return previous_version_; }
    bool operator==(const InstallState&) const = default;

  private:
    InstallState(Kind kind, std::string previous_version)
        : kind_(kind), previous_version_(std::move(previous_version)) {}
    Kind kind_;
    std::string previous_version_;
};

class InstallTracker {
  public:
    // The running version is AppInfo::version_text ("1.0.0-89.89").
    InstallTracker(const AppInfo& app, std::shared_ptr<SettingsStore> store);

    // Compares the record with the running version (ignoring letter case) and, on a first
    // run or an update, writes the new record before answering. A failed write is logged and
    // does not change the answer, so the next start answers the same way.
    InstallState check();

  private:
    std::string version_;
    std::shared_ptr<SettingsStore> store_;
};

}  // namespace nivra
