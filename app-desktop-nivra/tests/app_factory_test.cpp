/*
 * Pins the full telemetry and feedback URLs, so a change to a build endpoint or to a service's
 * path shows up here, and checks that telemetry names no CA file.
 */
#include "app_desktop_nivra/configure/app_factory.h"

#include <gtest/gtest.h>

namespace nivra::configure {
namespace {

TEST(AppFactoryTest, ServicesPostToTheirFixedPathsOnTheBuildsEndpoints) {
    EXPECT_EQ(app_factory::telemetry_endpoint().url,
              "https://telemetry.example.org/api/nivra/telemetry");
    EXPECT_EQ(app_factory::feedback_endpoint().url,
              "https://feedback.example.org/api/nivra/feedback");
    EXPECT_FALSE(app_factory::telemetry_endpoint().ca_file.has_value());
}

}  // namespace
}  // namespace nivra::configure
