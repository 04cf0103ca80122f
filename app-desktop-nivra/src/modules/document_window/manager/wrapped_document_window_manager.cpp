/*
 * Shares one document window manager behind a lock and gives callers the same operations as the
 * manager itself. Opening, creating and closing take the write guard, refreshing takes the read
 * guard, and both guards are refused on the main thread. Lock holders wait for the main thread to
 * build windows, so a main thread waiting for the lock would block both sides for good. Reading
 * the session settings and setting the default window go around the lock.
 */
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace nivra::document_window {

namespace {

void require_worker_thread(const shell::AppHandle& app) {
    // Aborts at once instead of risking a deadlock that would show only when another thread
    // happens to hold the lock.
    if (app.shell().is_main_thread()) {
        std::fputs(
            "WrappedDocumentWindowManager: the document-window manager's lock was asked for on "
            "the main thread. Its holders wait for the main thread to build windows, so it is "
            "taken on worker threads only.\n",
            stderr);
        std::abort();
    }
}

}  // namespace

WrappedDocumentWindowManager::WrappedDocumentWindowManager(
    std::unique_ptr<DocumentWindowManager> manager)
    : shared_(std::make_shared<Shared>()) {
    // A null manager is refused here because the guards and the forwarding methods dereference the
    // pointer without checking it again.
    if (!manager) {
        throw std::invalid_argument("WrappedDocumentWindowManager needs a manager");
    }
    shared_->manager = std::move(manager);
}

WrappedDocumentWindowManager::ReadGuard WrappedDocumentWindowManager::read(
    const shell::AppHandle& app) const {
    // The thread check has to come before the guard is made, since constructing the guard is what
    // may wait.
    require_worker_thread(app);
    return ReadGuard(shared_->lock, *shared_->manager);
}

WrappedDocumentWindowManager::WriteGuard WrappedDocumentWindowManager::write(
    const shell::AppHandle& app) const {
    require_worker_thread(app);
    return WriteGuard(shared_->lock, *shared_->manager);
}

// Takes neither the lock nor the thread check, so it can be called on the main thread and does not
// wait for a window being opened.
app::SessionSettings WrappedDocumentWindowManager::session_settings() const {
    return shared_->manager->session_settings();
}

void WrappedDocumentWindowManager::set_default_window(const Window& window) const {
    shared_->manager->set_default_window(window);
}

void WrappedDocumentWindowManager::close_window(const shell::WebviewWindow& window) const {
    // The window supplies the application handle that the thread check needs, so callers pass no
    // handle of their own.
    write(window.app_handle())->close_window(window);
}

OpenResult WrappedDocumentWindowManager::new_document(const shell::AppHandle& app,
                                                      const std::optional<std::string>& label,
                                                      const DocumentActual& document) const {
    // The guard is a temporary that lives to the end of the full expression, so the lock is held
    // through the whole call and until the result has been built.
    return write(app)->new_document(app, label, document);
}

OpenResult WrappedDocumentWindowManager::open_document(const shell::AppHandle& app,
                                                       const std::optional<std::string>& label,
                                                       const DocumentActual& document) const {
    return write(app)->open_document(app, label, document);
}

OpenResult WrappedDocumentWindowManager::open_document_in_new_window(
    const shell::AppHandle& app, const DocumentActual& document) const {
    return write(app)->open_document_in_new_window(app, document);
}

OpenedDocuments WrappedDocumentWindowManager::open_documents(
    const shell::AppHandle& app, const std::optional<std::string>& label,
    const std::vector<DocumentActual>& documents) const {
    return write(app)->open_documents(app, label, documents);
}

void WrappedDocumentWindowManager::open_empty_document(const shell::AppHandle& app) const {
    write(app)->open_empty_document(app);
}

void WrappedDocumentWindowManager::on_document_refresh(const shell::AppHandle& app,
                                                       std::uint64_t id) const {
    // The manager's refresh is a const method, so the read guard is enough.
    read(app)->on_document_refresh(app, id);
}

}  // namespace nivra::document_window
