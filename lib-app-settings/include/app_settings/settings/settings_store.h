#pragma once

// A key/value store of JSON values kept in one file. Every operation is safe from several
// threads; the store is shared through std::shared_ptr.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shared/errors/io_error.h"
#include "shared/errors/store_error.h"

namespace nivra {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // Whether the settings file exists.
    virtual bool exists() const = 0;
    // A copy of the key's value; StoreError::NotFound carrying the file's path (not the key)
    // when the key is not set.
    virtual std::expected<nlohmann::json, StoreError> get(std::string_view key) = 0;
    virtual std::string_view path_str() const = 0;
    virtual const std::filesystem::path& path() const = 0;
    // Replaces every value by the file's content; on failure the values stay as they were.
    virtual std::expected<void, StoreError> load() = 0;
    // Stores the value, then rewrites the whole file. The value stays set when the write
    // fails.
    virtual std::expected<void, IoError> set(std::string_view key, nlohmann::json value) = 0;
    // Rewrites the whole file from the values held.
    virtual std::expected<void, IoError> save() = 0;
    // Whether the file is encrypted, so that failures never put its values into the log.
    virtual bool is_encrypted() const = 0;
};

}  // namespace nivra
