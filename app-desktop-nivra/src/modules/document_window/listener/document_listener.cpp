#include "app_desktop_nivra/modules/document_window/listener/document_listener.h"

namespace nivra::document_window {

void DocumentListener::on_change(std::uint64_t id) {
    // Nobody waits for the task: dropping its future does not block.
    (void)app_.runtime().spawn(
        [app = app_, manager = manager_, id] { refresh_task(app, manager, id); });
}

void DocumentListener::refresh_task(const shell::AppHandle& app,
                                    const WrappedDocumentWindowManager& manager, std::uint64_t id) {
    manager.on_document_refresh(app, id);
}

}  // namespace nivra::document_window
