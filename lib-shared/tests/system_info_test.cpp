/*
 * Checks the description of the system the program runs on, comparing its kernel version with what
 * uname reports. The helper that shortens a kernel release to its numbers is then tested on its
 * own with fixed texts.
 */
#include "shared/utils/system_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string_view>

#include "utils/os_version.h"

namespace nivra {
namespace {

TEST(SystemInfo, DescribesTheBuildAndTheRunningKernel) {
    const SystemInfo info = SystemInfo::current();
#if defined(__x86_64__)
    // The expected value is only known for this target, so other builds skip the check.
    EXPECT_EQ(info.architecture, "x86_64");
#endif
    EXPECT_EQ(info.os, "linux");
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(info.os_version, detail::numeric_os_version(names.release));
}

// Three numbers come out: missing ones are filled with 0, so "6.8-rc1" gives "6.8.0", and a fourth
// is dropped. Text without a leading number is returned as it is.
TEST(SystemInfo, OsVersionIsTheNumericPartOfTheRelease) {
    struct Case {
        std::string_view release;
        std::string_view expected;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", "6.1.0"},
        {"5.15.153.1-microsoft-standard-WSL2", "5.15.153"},
        {"6.8.12", "6.8.12"},
        {"6.8-rc1", "6.8.0"},
        {"6.", "6.0.0"},
        {"6", "6.0.0"},
        {"custom", "custom"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::numeric_os_version(c.release), c.expected) << c.release;
    }
}

}  // namespace
}  // namespace nivra
