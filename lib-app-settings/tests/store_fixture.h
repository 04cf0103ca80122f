#pragma once

// Shared helpers of the settings store tests.

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app_settings/settings/settings_store.h"
#include "testing/temp_dir.h"

namespace nivra::test {

// Sets a file's modification time, so that tests order writes without sleeping.
inline void set_mtime(const std::string& path, std::int64_t seconds, std::int64_t nanos = 0) {
    const timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

inline timespec mtime_of(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mtim;
}

// Passes every call to the real store and counts the loads, so tests can tell whether the
// reload layer read the file.
class CountingStore final : public SettingsStore {
  public:
    explicit CountingStore(std::unique_ptr<SettingsStore> inner) : inner_(std::move(inner)) {}

    bool exists() const override { return inner_->exists(); }
    std::expected<nlohmann::json, StoreError> get(std::string_view key) override {
        return inner_->get(key);
    }
    std::string_view path_str() const override { return inner_->path_str(); }
    const std::filesystem::path& path() const override { return inner_->path(); }
    std::expected<void, StoreError> load() override {
        ++loads;
        return inner_->load();
    }
    std::expected<void, IoError> set(std::string_view key, nlohmann::json value) override {
        return inner_->set(key, std::move(value));
    }
    std::expected<void, IoError> save() override { return inner_->save(); }
    bool is_encrypted() const override { return inner_->is_encrypted(); }

    std::atomic<int> loads{0};

  private:
    std::unique_ptr<SettingsStore> inner_;
};

}  // namespace nivra::test
