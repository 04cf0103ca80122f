#pragma once

// The update check: at most once per local calendar day, ask the update client for a newer
// release, ask the user, then download, verify and install it and restart. The day is marked
// before any network access, so a failed check still counts as the day's check.

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_desktop_nivra/modules/updater/update_client.h"
#include "app_desktop_nivra/modules/updater/update_settings.h"
#include "app_desktop_nivra/modules/updater/updater.h"
#include "shared/utils/dates.h"

namespace nivra::updater::updater_core {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::modules::updater::updater_core";
inline constexpr std::string_view no_updates_text = "No updates.";
inline constexpr std::string_view skipped_text = "Update available. User skipped.";

// The question asked before an update is installed, followed by a blank line and the
// release notes when there are any.
std::string update_prompt_text(std::optional<std::string_view> notes);

}  // namespace nivra::updater::updater_core

namespace nivra::updater {

class UpdaterCore final : public Updater {
  public:
    // Builds the client for one check; the error is its display text.
    using ClientFactory =
        std::function<std::expected<std::unique_ptr<UpdateClient>, std::string>()>;
    using Clock = std::function<LocalDateTime()>;

    UpdaterCore(std::shared_ptr<SettingsStore> runtime_store, ClientFactory make_client,
                Clock now = LocalDateTime::now);

    std::string check_for_updates(const shell::AppHandle& app) override;
    void reset_after_update() override;

  private:
    UpdateSettings read_settings() const;
    void store(const UpdateSettings& settings) const;

    std::shared_ptr<SettingsStore> runtime_store_;
    ClientFactory make_client_;
    Clock now_;
};

}  // namespace nivra::updater
