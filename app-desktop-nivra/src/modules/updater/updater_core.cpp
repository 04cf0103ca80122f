#include "app_desktop_nivra/modules/updater/updater_core.h"

#include "app_desktop_nivra/app_info.h"
#include "app_settings/settings/settings.h"
#include "shared/components/logging/logging.h"
#include "shared_shell/utils/dialogs.h"

namespace nivra::updater {

namespace updater_core {

std::string update_prompt_text(std::optional<std::string_view> notes) {
    auto text = "A new update of " + lib::display_title(lib::create_app_info()) +
                " is available. Install the update?";
    if (notes) {
        text += "\n\n";
        text += *notes;
    }
    return text;
}

}  // namespace updater_core

namespace {

constexpr std::string_view question_title = "Update App";
constexpr std::string_view notice_title = "Update Complete";
constexpr std::string_view notice_text = "The app will now restart.";

// Logs the failed step and gives the failure's text as the check's outcome.
std::string failed(std::string_view step, const std::string& text) {
    logging::error(updater_core::log_target, "Updater failed: {} - {}", step, text);
    return text;
}

}  // namespace

UpdaterCore::UpdaterCore(std::shared_ptr<SettingsStore> runtime_store, ClientFactory make_client,
                         Clock now)
    : runtime_store_(std::move(runtime_store)),
      make_client_(std::move(make_client)),
      now_(std::move(now)) {}

void UpdaterCore::reset_after_update() {
    // Marks today as checked, so no check runs on the day of an upgrade.
    store(UpdateSettings{now_(), std::nullopt});
}

UpdateSettings UpdaterCore::read_settings() const {
    // A missing, unreadable or malformed entry counts as no entry; the next store replaces it.
    const auto value = runtime_store_->get(update_settings_key);
    if (!value) {
        return {};
    }
    return UpdateSettings::deserialize(*value).value_or(UpdateSettings{});
}

void UpdaterCore::store(const UpdateSettings& settings) const {
    settings::set(*runtime_store_, update_settings_key, settings);
}

std::string UpdaterCore::check_for_updates(const shell::AppHandle& app) {
    auto settings = read_settings();
    const auto now = now_();
    if (settings.previous_check_date && dates::is_today(*settings.previous_check_date, now)) {
        return {};
    }
    settings.previous_check_date = now;
    store(settings);

    auto client = make_client_();
    if (!client) {
        return failed("check_for_update()::setup", client.error());
    }
    auto release = (*client)->check();
    if (!release) {
        return failed("check_for_update()::check", release.error());
    }
    if (!*release) {
        logging::info(updater_core::log_target, "No updates");
        return std::string(updater_core::no_updates_text);
    }
    const auto& offered = **release;
    settings.skip_version = offered.version;
    store(settings);

    const auto question = updater_core::update_prompt_text(offered.notes);
    // A question that cannot be shown any more (the shell has closed) counts as No.
    const auto answer = app.shell().ask_yes_no(std::string(question_title), question);
    if (!answer || !*answer) {
        return std::string(updater_core::skipped_text);
    }
    if (auto installed = (*client)->download_and_install(offered); !installed) {
        auto text = failed("check_for_update()::download_and_install", installed.error());
        shared_shell::dialogs::show_error_dialog(app, std::string(question_title), text);
        return text;
    }
    // Only a verified package that the installer took earns the notice.
    shared_shell::dialogs::show_info_dialog(app, std::string(notice_title),
                                            std::string(notice_text));
    (*client)->restart();
    return {};
}

}  // namespace nivra::updater
