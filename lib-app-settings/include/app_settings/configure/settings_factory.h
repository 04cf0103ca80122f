#pragma once

// Builds settings stores: the core over the file with its codec, wrapped in the reload layer.

#include <memory>
#include <optional>
#include <string>

#include "app_settings/settings/settings_store.h"
#include "crypto/components/machine/machine_id.h"
#include "shared/types/app_info.h"

namespace nivra {

struct SettingsEncryption {
    std::string key;
    // The cipher binds the application's name and major version into the key.
    AppInfo app;
    machine_id::Sources machine_id_sources = machine_id::Sources::system();
};

struct SettingsOptions {
    std::string path;
    // None for a plain YAML file (the application's choice).
    std::optional<SettingsEncryption> encryption;
};

namespace settings_factory {

// The core alone: a YAML codec, or with encryption the YAML codec inside an encrypting one.
// When the cipher cannot be created (no machine id), the store refuses every read and write
// with "Failed to create computer key" rather than keep the values unencrypted.
std::unique_ptr<SettingsStore> create_core(const SettingsOptions& options);

// The store that callers hold: the core wrapped in the reload layer. Reads nothing.
std::shared_ptr<SettingsStore> create(const SettingsOptions& options);

}  // namespace settings_factory
}  // namespace nivra
