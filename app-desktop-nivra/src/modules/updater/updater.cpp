#include "app_desktop_nivra/modules/updater/updater.h"

namespace nivra::updater {

std::unique_ptr<Updater> Updater::create(std::shared_ptr<SettingsStore> runtime_store) {
    return std::make_unique<UpdaterCore>(std::move(runtime_store));
}

}  // namespace nivra::updater
