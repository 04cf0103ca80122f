#pragma once

// The update client over HTTPS: the manifest from the update endpoint, the package into a
// private folder, its exact bytes checked against the build's minisign key, then handed to
// the install layer. Redirects are followed to https only, at most 10; peers are always
// verified. A release is offered only when its version is newer than the running one.

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app_desktop_nivra/modules/updater/install_layer.h"
#include "app_desktop_nivra/modules/updater/release_manifest.h"
#include "app_desktop_nivra/modules/updater/update_client.h"

namespace nivra::updater {

struct HttpsUpdateSettings {
    // The manifest's https address.
    std::string endpoint{};
    // Base64 of the minisign public-key file.
    std::string public_key{};
    // Trusted instead of the system's roots when set (tests pass their own CA).
    std::optional<std::string> ca_file{};
    std::chrono::milliseconds manifest_timeout{15000};
    // A package may be large and the line slow; this only stops a transfer that hangs.
    std::chrono::milliseconds download_timeout{std::chrono::minutes(15)};
    // What a release must be newer than.
    std::string running_version{};
    // Where the private download folder is made.
    std::filesystem::path download_parent = std::filesystem::temp_directory_path();
    std::string platform = std::string(release_manifest::this_platform);
};

// Fails, with its display text, when the endpoint is not https or the key is not a minisign
// public key.
std::expected<std::unique_ptr<UpdateClient>, std::string> create_https_update_client(
    HttpsUpdateSettings settings, std::unique_ptr<InstallLayer> install);

}  // namespace nivra::updater
