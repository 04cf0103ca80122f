#pragma once

// The store's values in memory, read from and written to the file through a codec. Nothing is
// read until load is called; the reload layer (SettingsMonitor) decides when.

#include <memory>
#include <mutex>
#include <shared_mutex>

#include "app_settings/settings/settings_store.h"
#include "shared/components/codec/codec.h"
#include "shared/utils/file_handle.h"

namespace nivra {

class SettingsCore final : public SettingsStore {
  public:
    SettingsCore(std::unique_ptr<Codec> codec, std::unique_ptr<FileHandle> file, bool encrypted);

    bool exists() const override;
    std::expected<nlohmann::json, StoreError> get(std::string_view key) override;
    std::string_view path_str() const override;
    const std::filesystem::path& path() const override;
    std::expected<void, StoreError> load() override;
    std::expected<void, IoError> set(std::string_view key, nlohmann::json value) override;
    std::expected<void, IoError> save() override;
    bool is_encrypted() const override { return encrypted_; }

  private:
    std::unique_ptr<Codec> codec_;
    std::unique_ptr<FileHandle> file_;
    bool encrypted_;
    mutable std::shared_mutex values_mutex_;
    SettingsValues values_;
    // Serialises encoding and writing, so that of two concurrent sets the later write
    // carries the later map and no key is lost.
    std::mutex save_mutex_;
};

}  // namespace nivra
