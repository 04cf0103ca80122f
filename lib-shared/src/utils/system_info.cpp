/*
 * Reports the architecture, fixed when the program is built, together with the version of the
 * running kernel, asked from uname on each call.
 */
#include "shared/utils/system_info.h"

#include <sys/utsname.h>

#include "utils/os_version.h"

namespace nivra {

namespace {

constexpr const char* kArchitecture =
#if defined(__x86_64__)
    "x86_64";
#elif defined(__aarch64__)
    "aarch64";
#elif defined(__i386__)
    "x86";
#elif defined(__arm__)
    "arm";
#elif defined(__riscv) && __riscv_xlen == 64
    "riscv64";
#else
    "unknown";
#endif

}  // namespace

std::string detail::numeric_os_version(std::string_view release) {
    // Starting from zeros fills in missing parts: "6.1-rc3" stops at the dash after two numbers
    // and becomes "6.1.0".
    std::string parts[3] = {"0", "0", "0"};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // A release that ends in digits gives npos, which is cut down to its length.
        const std::size_t end =
            std::min(release.find_first_not_of("0123456789", pos), release.size());
        if (end == pos) {
            if (i == 0) {
                return std::string(release);
            }
            break;
        }
        parts[i] = std::string(release.substr(pos, end - pos));
        if (end == release.size() || release[end] != '.') {
            break;
        }
        pos = end + 1;
    }
    return parts[0] + "." + parts[1] + "." + parts[2];
}

SystemInfo SystemInfo::current() {
    utsname names{};
    // Stays in place if uname fails, so the caller gets a result either way.
    std::string version = "unknown";
    if (uname(&names) == 0) {
        version = detail::numeric_os_version(names.release);
    }
    return SystemInfo{.architecture = kArchitecture, .os = "linux", .os_version = version};
}

}  // namespace nivra
