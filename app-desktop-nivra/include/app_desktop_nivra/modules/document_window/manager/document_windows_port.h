#pragma once

// How the commands reach the document windows: the shared state through which dropped and
// remembered paths are shown. The document-window manager implements it; tests register a
// fake.

#include <optional>
#include <string>
#include <vector>

#include "app_desktop_nivra/modules/document_window/manager/document_open.h"
#include "content/data/types/document_actual.h"
#include "window_shell/app_handle.h"

namespace nivra::document_window {

struct OpenDocumentsResult {
    // In target order.
    std::vector<OpenedDocument> opened;
    std::vector<document_open_error::ReadError> errors;
};

class DocumentWindowsPort {
  public:
    virtual ~DocumentWindowsPort() = default;

    // Opens the targets in order: the first that opens is shown in the window `label` (when
    // given), every later one in the window that already shows it, else in a new window; the
    // window of the first opened document gets the focus. A target that fails adds an error
    // and the others go on. Runs on a worker thread and may wait there.
    virtual OpenDocumentsResult open_documents(const shell::AppHandle& app,
                                               std::vector<DocumentActual> targets,
                                               std::optional<std::string> label) = 0;
};

}  // namespace nivra::document_window
