#pragma once

// What the update check asks of the updater underneath it: is there a newer release, fetch
// and install it, restart. The core is tested against a fake of this; the real one speaks
// HTTPS to the update endpoint (https_update_client.h).

#include <expected>
#include <optional>
#include <string>

namespace nivra::updater {

// A release the manifest offers for this platform.
struct Release {
    std::string version;
    std::optional<std::string> notes;
    std::string url;
    // Base64 of the package's minisign signature file.
    std::string signature;

    bool operator==(const Release&) const = default;
};

class UpdateClient {
  public:
    virtual ~UpdateClient() = default;

    // A release only when it is newer than the running version; the error is its display text.
    virtual std::expected<std::optional<Release>, std::string> check() = 0;
    // Downloads the package, verifies its exact bytes and hands them to the installer. Success
    // means the installer accepted the package.
    virtual std::expected<void, std::string> download_and_install(const Release& release) = 0;
    virtual void restart() = 0;
};

}  // namespace nivra::updater
