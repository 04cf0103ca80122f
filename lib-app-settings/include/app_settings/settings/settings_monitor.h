#pragma once

// Keeps a store in step with its file: before every get and set, the file is loaded again
// when its modification time is later than the one recorded at the last load, set or save.
// Changes made by another process or by hand are seen at the next access.
//
// One mutex covers the recorded time and every check, load, set and save. Were a reload free
// to run while another thread's set sits between storing its value and writing the file, the
// reload would replace the map with the older file and that write would then lose the value.

#include <ctime>
#include <memory>
#include <mutex>
#include <optional>

#include "app_settings/settings/settings_store.h"

namespace nivra {

class SettingsMonitor final : public SettingsStore {
  public:
    explicit SettingsMonitor(std::unique_ptr<SettingsStore> inner);

    bool exists() const override;
    // A failed reload is the result.
    std::expected<nlohmann::json, StoreError> get(std::string_view key) override;
    std::string_view path_str() const override;
    const std::filesystem::path& path() const override;
    std::expected<void, StoreError> load() override;
    // A failed reload is returned as an I/O error and nothing is stored or written.
    std::expected<void, IoError> set(std::string_view key, nlohmann::json value) override;
    std::expected<void, IoError> save() override;
    bool is_encrypted() const override;

    // The file's modification time (st_mtim, to the nanosecond).
    struct FileTime {
        std::int64_t seconds = 0;
        std::int64_t nanos = 0;
        auto operator<=>(const FileTime&) const = default;
    };

  private:
    std::optional<FileTime> read_file_time() const;
    // Both with file_mutex_ held.
    void record_file_time();
    std::expected<void, StoreError> reload_if_changed();

    std::unique_ptr<SettingsStore> inner_;
    std::mutex file_mutex_;
    std::optional<FileTime> last_modified_;
};

}  // namespace nivra
