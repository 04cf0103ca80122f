/*
 * Creates the shared orchestrator and saves submitted user settings through it while holding its
 * lock.
 */
#include "app_desktop_nivra/modules/app/app_orchestrator.h"

#include "app_desktop_nivra/app/app_utils.h"

namespace nivra::app {

std::shared_ptr<SharedAppOrchestrator> AppOrchestrator::create(WrappedAppArc app) {
    return std::make_shared<SharedAppOrchestrator>(AppOrchestrator(std::move(app)));
}

namespace app_orchestrator {

// Blocks the calling thread until the asynchronous lock is obtained; the lock stays held for as
// long as the returned guard lives.
SharedAppOrchestrator::Guard lock(shell::Runtime& runtime, SharedAppOrchestrator& orchestrator) {
    return runtime.block_on(orchestrator.lock_async());
}

std::expected<void, std::string> save_user_settings(
    shell::Runtime& runtime, SharedAppOrchestrator& orchestrator,
    const controller::frontend::records::SubmitUserSettings& form) {
    // The guard lives to the end of the function, so the whole save runs under the lock.
    const auto guard = lock(runtime, orchestrator);
    return app_utils::save_submitted_user_settings(*guard, form);
}

}  // namespace app_orchestrator

namespace app_utils {

std::expected<void, std::string> save_submitted_user_settings(
    const AppOrchestrator& orchestrator,
    const controller::frontend::records::SubmitUserSettings& form) {
    // A form without a directory stores the default path itself, not an empty value.
    UserSettings settings{
        .documents_directory =
            form.documents_directory ? *form.documents_directory : default_documents_directory(),
        .editor = form.editor,
        .schema = 1,
    };
    return orchestrator.app().save_user_settings(settings);
}

}  // namespace app_utils
}  // namespace nivra::app
