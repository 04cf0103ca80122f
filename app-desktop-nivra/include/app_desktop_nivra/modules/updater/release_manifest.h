#pragma once

// The update endpoint's manifest: {"version", "notes" (optional), "platforms": {<platform>:
// {"url", "signature"}}}. Other members are ignored.

#include <expected>
#include <string>
#include <string_view>

#include "app_desktop_nivra/modules/updater/update_client.h"

namespace nivra::updater::release_manifest {

inline constexpr std::string_view this_platform = "linux-x86_64";

// The release for `platform`, or the display text of what is wrong with the manifest.
std::expected<Release, std::string> parse(std::string_view json, std::string_view platform);

}  // namespace nivra::updater::release_manifest
