#pragma once

// The description of the running system that telemetry and feedback send.

#include <string>

namespace nivra {

struct SystemInfo {
    std::string architecture;  // the build target, e.g. "x86_64"
    std::string os;            // "linux"
    std::string os_version;    // "major.minor.patch" of the running kernel

    static SystemInfo current();
    bool operator==(const SystemInfo&) const = default;
};

}  // namespace nivra
