#pragma once

// Document paths that wait to be opened with the start-up documents, as shared state of the
// window shell. Nothing registers one in the program; when one is registered, start-up takes
// its entries.

#include <string>
#include <string_view>
#include <vector>

#include "shared/components/sync/poison_mutex.h"
#include "window_shell/app_handle.h"

namespace nivra::document_window {

struct PendingDocuments {
    PoisonMutex<std::vector<std::string>> paths;
};

// Moves the registered entries, in order, to the end of `list` and empties the pending list.
// Without a registered `PendingDocuments`, or when its lock is poisoned (logged by the labelled
// lock), the list stays as it is.
void append_pending_documents(const shell::AppHandle& app, std::vector<std::string>& list);

}  // namespace nivra::document_window
