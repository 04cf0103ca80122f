/*
 * Holds the settings map in memory and moves it to and from the file through the codec. Reads of a
 * key touch the map alone, a load replaces it, and a set changes it and then saves the whole of
 * it. Where both locks are needed, the save lock is taken before the values lock.
 */
#include "app_settings/settings/settings_core.h"

namespace nivra {

SettingsCore::SettingsCore(std::unique_ptr<Codec> codec, std::unique_ptr<FileHandle> file,
                           bool encrypted)
    : codec_(std::move(codec)), file_(std::move(file)), encrypted_(encrypted) {}

bool SettingsCore::exists() const {
    return file_->exists();
}

std::expected<nlohmann::json, StoreError> SettingsCore::get(std::string_view key) {
    const std::shared_lock lock(values_mutex_);
    const auto found = values_.find(std::string(key));
    if (found == values_.end()) {
        return std::unexpected(StoreError::not_found(file_->path_str()));
    }
    return found->second;
}

std::string_view SettingsCore::path_str() const {
    return file_->path_str();
}

const std::filesystem::path& SettingsCore::path() const {
    return file_->path();
}

std::expected<void, StoreError> SettingsCore::load() {
    const auto bytes = file_->read();
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto values = codec_->decode(*bytes);
    if (!values) {
        return std::unexpected(values.error());
    }
    // Taken after reading and decoding, so readers wait only while the map is replaced.
    const std::unique_lock lock(values_mutex_);
    values_ = std::move(*values);
    return {};
}

std::expected<void, IoError> SettingsCore::set(std::string_view key, nlohmann::json value) {
    {
        // Released before save(), which locks the same mutex again; holding it across the call
        // would deadlock.
        const std::unique_lock lock(values_mutex_);
        values_.insert_or_assign(std::string(key), std::move(value));
    }
    return save();
}

std::expected<void, IoError> SettingsCore::save() {
    const std::lock_guard save_lock(save_mutex_);
    std::string bytes;
    {
        // Held for encoding only, so a slow disk write does not block get(). The save lock stays
        // held until the write is done.
        const std::shared_lock lock(values_mutex_);
        bytes = codec_->encode(values_);
    }
    return file_->write(bytes);
}

}  // namespace nivra
