/*
 * Wraps another updater and forwards each call to it while a named trace object is alive, so the
 * scope covers the whole inner call.
 */
#include "app_desktop_nivra/modules/updater/updater_trace.h"

#include "shared/components/layers/layer_scope.h"

namespace nivra::updater {

std::string UpdaterTrace::check_for_updates(const shell::AppHandle& app) {
    const layer_scope::Trace trace("updater", "check_for_updates");
    return inner_->check_for_updates(app);
}

void UpdaterTrace::reset_after_update() {
    const layer_scope::Trace trace("updater", "reset_after_update");
    inner_->reset_after_update();
}

}  // namespace nivra::updater
