/*
 * Builds the settings store that a set of options asks for. The base is a SettingsCore that keeps
 * its values as YAML; with encryption on, the YAML codec is wrapped so that the file holds cipher
 * output. If the cipher cannot be made, a store that refuses reads and writes takes the core's
 * place, so the caller still gets a store and meets the reason as an error on first use. The
 * public entry point then puts a SettingsMonitor around whichever store was built.
 */
#include "app_settings/configure/settings_factory.h"

#include "app_settings/settings/encrypting_codec.h"
#include "app_settings/settings/settings_core.h"
#include "app_settings/settings/settings_monitor.h"
#include "crypto/components/symmetric/aes_cipher.h"
#include "shared/components/codec/data_codec.h"
#include "shared/utils/file_handle.h"

namespace nivra {

namespace {

// The store of a file that was to be encrypted but whose key cannot be made on this machine.
// Every read and write fails, so no value is ever kept in the clear.
class KeylessStore final : public SettingsStore {
  public:
    KeylessStore(std::unique_ptr<FileHandle> file, std::string reason)
        : file_(std::move(file)), reason_(std::move(reason)) {}

    bool exists() const override { return file_->exists(); }
    // A codec error and not NotFound: InstallTracker::check takes NotFound for a first run and
    // would try to write a record.
    std::expected<nlohmann::json, StoreError> get(std::string_view) override {
        return std::unexpected(StoreError::codec(reason_));
    }
    std::string_view path_str() const override { return file_->path_str(); }
    const std::filesystem::path& path() const override { return file_->path(); }
    std::expected<void, StoreError> load() override {
        return std::unexpected(StoreError::codec(reason_));
    }
    std::expected<void, IoError> set(std::string_view, nlohmann::json) override {
        return std::unexpected(IoError::of(IoErrorKind::invalid_data, reason_));
    }
    std::expected<void, IoError> save() override {
        return std::unexpected(IoError::of(IoErrorKind::invalid_data, reason_));
    }
    // Makes settings::set log the key without the value when its write is refused.
    bool is_encrypted() const override { return true; }

  private:
    std::unique_ptr<FileHandle> file_;
    std::string reason_;
};

}  // namespace

namespace settings_factory {

std::unique_ptr<SettingsStore> create_core(const SettingsOptions& options) {
    auto file = FileHandle::create(options.path);
    if (!options.encryption) {
        return std::make_unique<SettingsCore>(std::make_unique<YamlCodec>(), std::move(file),
                                              false);
    }
    const SettingsEncryption& encryption = *options.encryption;
    auto cipher = aes_cipher::create(encryption.key, encryption.app, encryption.machine_id_sources);
    if (!cipher) {
        return std::make_unique<KeylessStore>(std::move(file), cipher.error().message);
    }
    // The YAML text is encrypted as a whole, so the keys are hidden as well as the values.
    auto codec = std::make_unique<EncryptingCodec>(std::make_unique<YamlCodec>(),
                                                   ByteCipher::create(std::move(*cipher)));
    // The flag must agree with the codec, since logging relies on it alone to keep values out.
    return std::make_unique<SettingsCore>(std::move(codec), std::move(file), true);
}

std::shared_ptr<SettingsStore> create(const SettingsOptions& options) {
    return std::make_shared<SettingsMonitor>(create_core(options));
}

}  // namespace settings_factory
}  // namespace nivra
