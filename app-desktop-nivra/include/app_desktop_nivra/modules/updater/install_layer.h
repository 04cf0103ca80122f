#pragma once

// The last step of an update: start the verified package's installer, then restart. Starting
// an installer is the platform's business; this platform has none, so its layer refuses every
// package and the update check reports that.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace nivra::updater {

inline constexpr std::string_view install_unavailable_text =
    "Installing updates is not available on this platform.";

class InstallLayer {
  public:
    virtual ~InstallLayer() = default;

    // The package has been verified; success means the installer accepted it.
    virtual std::expected<void, std::string> install(const std::filesystem::path& package) = 0;
    virtual void restart() = 0;
};

// This platform's layer.
std::unique_ptr<InstallLayer> platform_install_layer();

}  // namespace nivra::updater
