/*
 * Wraps a store so that its values follow the file. Each get and set first compares the file's
 * modification time with the recorded one and loads the file if it is newer; set, save and load
 * record the time themselves, so the store's own writes do not cause a reload. The plain queries
 * go straight to the inner store without the lock.
 */
#include "app_settings/settings/settings_monitor.h"

#include <sys/stat.h>

#include <cerrno>

#include "shared/components/logging/logging.h"

namespace nivra {

namespace {

constexpr std::string_view log_target = "app_settings::settings::settings_monitor";

}  // namespace

SettingsMonitor::SettingsMonitor(std::unique_ptr<SettingsStore> inner) : inner_(std::move(inner)) {}

bool SettingsMonitor::exists() const {
    return inner_->exists();
}

std::string_view SettingsMonitor::path_str() const {
    return inner_->path_str();
}

const std::filesystem::path& SettingsMonitor::path() const {
    return inner_->path();
}

bool SettingsMonitor::is_encrypted() const {
    return inner_->is_encrypted();
}

std::expected<nlohmann::json, StoreError> SettingsMonitor::get(std::string_view key) {
    {
        // Covers the check and the reload only; the lookup below relies on the inner store's own
        // locking.
        const std::lock_guard lock(file_mutex_);
        if (auto reloaded = reload_if_changed(); !reloaded) {
            return std::unexpected(std::move(reloaded.error()));
        }
    }
    return inner_->get(key);
}

std::expected<void, StoreError> SettingsMonitor::load() {
    const std::lock_guard lock(file_mutex_);
    // Recorded before reading, so a change that lands during the load has a later time and is
    // picked up at the next access.
    record_file_time();
    return inner_->load();
}

std::expected<void, IoError> SettingsMonitor::set(std::string_view key, nlohmann::json value) {
    const std::lock_guard lock(file_mutex_);
    if (auto reloaded = reload_if_changed(); !reloaded) {
        return std::unexpected(reloaded.error().into_io_error());
    }
    auto result = inner_->set(key, std::move(value));
    // Recorded whether or not the write succeeded. Without it the store's own write would look
    // like a foreign change at the next access.
    record_file_time();
    return result;
}

std::expected<void, IoError> SettingsMonitor::save() {
    const std::lock_guard lock(file_mutex_);
    auto result = inner_->save();
    record_file_time();
    return result;
}

std::optional<SettingsMonitor::FileTime> SettingsMonitor::read_file_time() const {
    struct stat status {};
    if (::stat(inner_->path().c_str(), &status) != 0) {
        logging::error(log_target, "Unable to read settings file metadata: {}",
                       IoError::from_errno(errno).to_string());
        return std::nullopt;
    }
    return FileTime{status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

void SettingsMonitor::record_file_time() {
    last_modified_ = read_file_time();
}

std::expected<void, StoreError> SettingsMonitor::reload_if_changed() {
    const auto current = read_file_time();
    // A file that cannot be examined is no error here: the held values serve, and a set can go on
    // to create the file.
    if (!current) {
        return {};
    }
    // With no recorded time the file is loaded. Otherwise seconds are compared before nanoseconds,
    // so {100, 1} is newer than {100, 0} and equal times do not reload.
    if (last_modified_ && *current <= *last_modified_) {
        return {};
    }
    auto loaded = inner_->load();
    // Recorded after a failed load too: a broken file is reported once, and later accesses
    // use the values held until the file changes again.
    record_file_time();
    return loaded;
}

}  // namespace nivra
