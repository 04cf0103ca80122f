/*
 * Pins version_text() as the version, a dot and the build number, with nothing dropped even when
 * the version already ends in that number.
 */
#include "shared/types/app_info.h"

#include <gtest/gtest.h>

namespace nivra {
namespace {

TEST(AppInfo, VersionTextJoinsVersionAndBuildNumber) {
    const AppInfo info{.name = "Nivra",
                       .version = "1.0.0-89",
                       .profile = "release",
                       .created = "2024-03-10",
                       .build_date = "2024-03-10",
                       .build_number = "89"};
    EXPECT_EQ(info.version_text(), "1.0.0-89.89");
}

}  // namespace
}  // namespace nivra
