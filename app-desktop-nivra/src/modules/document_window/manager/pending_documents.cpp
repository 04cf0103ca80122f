/*
 * Moves the paths waiting in the application's shared state to the end of the caller's list, which
 * stays untouched when there is no such state or its lock is not obtained.
 */
#include "app_desktop_nivra/modules/document_window/manager/pending_documents.h"

#include <iterator>

#include "document_manager/utils/mutex.h"

namespace nivra::document_window {

void append_pending_documents(const shell::AppHandle& app, std::vector<std::string>& list) {
    const auto pending = app.state<PendingDocuments>();
    if (!pending) {
        return;
    }
    auto guard = mutex::lock_with_label(pending->paths, "append_pending_documents()");
    if (!guard) {
        return;
    }
    auto& paths = **guard;
    list.insert(list.end(), std::make_move_iterator(paths.begin()),
                std::make_move_iterator(paths.end()));
    // The moved-from strings are still elements here; clearing them under the same lock keeps a
    // later call from appending them again.
    paths.clear();
}

}  // namespace nivra::document_window
