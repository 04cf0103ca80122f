/*
 * Serialises access to one App through a reader-writer lock kept with it in a shared block.
 * Getters lock it shared, so they may run side by side; setters and saves lock it exclusively.
 * After locking, a method records a held-lock entry and then calls the App. The entry is declared
 * after the lock, so it is destroyed first, while the lock is still held.
 */
#include "app_desktop_nivra/app/wrapped_app_arc.h"

#include <mutex>
#include <stdexcept>

#include "shared/components/sync/held_locks.h"

namespace nivra::app {

namespace {
// Counted so that a wait for the main thread under the App's lock is caught in tests.
held_locks::Hold app_hold() {
    return held_locks::Hold(held_locks::Kind::app);
}
}  // namespace

WrappedAppArc::WrappedAppArc(std::unique_ptr<App> app) : shared_(std::make_shared<Shared>()) {
    if (!app) {
        // Rejected here because the methods below dereference the App without a null check.
        throw std::invalid_argument("WrappedAppArc needs an App");
    }
    shared_->app = std::move(app);
}

std::string WrappedAppArc::documents_directory() const {
    std::shared_lock lock(shared_->mutex);
    const auto hold = app_hold();
    // Copied while the lock is held, so the result cannot refer to text that a later
    // set_documents_directory replaces.
    return std::string(shared_->app->documents_directory());
}

void WrappedAppArc::save_session_settings(const SessionSettings& settings) const {
    std::unique_lock lock(shared_->mutex);
    const auto hold = app_hold();
    shared_->app->save_session_settings(settings);
}

SessionSettings WrappedAppArc::session_settings() const {
    std::shared_lock lock(shared_->mutex);
    const auto hold = app_hold();
    return shared_->app->session_settings();
}

void WrappedAppArc::set_documents_directory(std::string directory) const {
    std::unique_lock lock(shared_->mutex);
    const auto hold = app_hold();
    shared_->app->set_documents_directory(std::move(directory));
}

std::expected<void, std::string> WrappedAppArc::save_user_settings(
    const UserSettings& settings) const {
    std::unique_lock lock(shared_->mutex);
    const auto hold = app_hold();
    return shared_->app->save_user_settings(settings);
}

bool WrappedAppArc::telemetry_enabled() const {
    std::shared_lock lock(shared_->mutex);
    const auto hold = app_hold();
    return shared_->app->telemetry_enabled();
}

UserSettings WrappedAppArc::user_settings() const {
    std::shared_lock lock(shared_->mutex);
    const auto hold = app_hold();
    return shared_->app->user_settings();
}

}  // namespace nivra::app
