/*
 * Fills the default documents directory with the app's resources: the directory is created, the
 * resource directory is located, and its content is copied across. A step that fails is logged and
 * ends the work, and the caller is told nothing.
 */
#include "app_desktop_nivra/modules/app/app_documents.h"

#include <filesystem>
#include <system_error>

#include "app_desktop_nivra/app/app_utils.h"
#include "shared/components/logging/logging.h"
#include "shared/utils/files.h"
#include "shared_shell/resource_path.h"

namespace nivra::app_documents {

void copy_app_documents(const shell::AppHandle& app) {
    const auto documents = app::app_utils::default_documents_directory();
    std::error_code error;
    std::filesystem::create_directories(documents, error);
    // The error code is tested because create_directories also returns false when the directory
    // already exists, which is no failure.
    if (error) {
        logging::error(log_target, "Failed to create documents directory '{}': {}", documents,
                       error.message());
        return;
    }
    const auto resources = shared_shell::resource_path(app, "resources");
    if (!resources) {
        logging::error(log_target, "Failed to locate resource {}", resources.error());
        return;
    }
    logging::debug(log_target, "  copy_app_documents(): '{}' -> '{}'", *resources, documents);
    if (auto copied = files::copy_dir_all(*resources, documents); !copied) {
        logging::error(log_target, "Failed to copy resource '{}' to '{}': {}", *resources,
                       documents, copied.error().message);
    }
}

}  // namespace nivra::app_documents
