/*
 * Composes the updater that callers get: an UpdaterCore holding the settings store and a client
 * factory, placed inside an UpdaterTrace when trace is set.
 */
#include "app_desktop_nivra/modules/updater/updater.h"

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/modules/updater/https_update_client.h"
#include "app_desktop_nivra/modules/updater/updater_core.h"
#include "app_desktop_nivra/modules/updater/updater_trace.h"
#include "context/build_settings.h"

namespace nivra::updater {

std::unique_ptr<Updater> Updater::create(std::shared_ptr<SettingsStore> runtime_store, bool trace) {
    // UpdaterCore calls this in each check that gets past its once-a-day test, so the settings are
    // read at that point, and a client that cannot be made becomes that check's outcome.
    auto make_client = [] {
        const auto build = context::build_settings();
        HttpsUpdateSettings settings;
        settings.endpoint = build.updater_endpoint;
        settings.public_key = build.updater_pubkey;
        settings.running_version = lib::create_app_info().version;
        return create_https_update_client(std::move(settings), platform_install_layer());
    };
    std::unique_ptr<Updater> updater =
        std::make_unique<UpdaterCore>(std::move(runtime_store), std::move(make_client));
    if (trace) {
        updater = std::make_unique<UpdaterTrace>(std::move(updater));
    }
    return updater;
}

}  // namespace nivra::updater
