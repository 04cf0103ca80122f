/*
 * Opens a batch of documents through the manager and hands back what was opened together with the
 * read errors, moving both out of the manager's outcome.
 */
#include "app_desktop_nivra/modules/document_window/manager/managed_document_windows.h"

#include <variant>

namespace nivra::document_window {

OpenDocumentsResult ManagedDocumentWindows::open_documents(const shell::AppHandle& app,
                                                           std::vector<DocumentActual> targets,
                                                           std::optional<std::string> label) {
    auto outcome = manager_.open_documents(app, label, targets);
    OpenDocumentsResult result{std::move(outcome.opened), {}};
    // Placing a document fails only in reading it.
    for (auto& error : outcome.errors) {
        // get_if points into the outcome's own list, so the loop variable has to be a non-const
        // reference for the error to be moved out.
        if (auto* read = std::get_if<document_open_error::ReadError>(&error)) {
            result.errors.push_back(std::move(*read));
        }
    }
    return result;
}

}  // namespace nivra::document_window
