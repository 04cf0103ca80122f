/*
 * Checks that parsing an update manifest gives the version, the notes and the package of one
 * platform, or an exact error text. Each case assembles a manifest as text and compares the whole
 * result, so the messages are fixed word for word.
 */
#include "app_desktop_nivra/modules/updater/release_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nivra::updater::release_manifest {
namespace {

TEST(ReleaseManifestTest, ReadsThePlatformsRelease) {
    struct Case {
        const char* name;
        std::string json;
        std::expected<Release, std::string> expected;
    };
    // Two platforms with different values, so picking the wrong entry shows. The fragment has no
    // outer braces; each case puts its own members before it and closes the object.
    const std::string package =
        R"("platforms":{"windows-x86_64":{"url":"https://w/p.msi","signature":"dw=="},)"
        R"("linux-x86_64":{"url":"https://l/p.deb","signature":"bA=="}})";
    // Null and absent notes both count as none, but notes of another type are an error. The unused
    // pub_date may hold text that is no date. A manifest without an entry for the platform and an
    // entry without its signature give different messages.
    const std::vector<Case> cases = {
        {"with notes", R"({"version":"1.0.0-90","notes":"Faster.","pub_date":"x",)" + package + "}",
         Release{"1.0.0-90", "Faster.", "https://l/p.deb", "bA=="}},
        {"null notes", R"({"version":"1.0.0","notes":null,)" + package + "}",
         Release{"1.0.0", std::nullopt, "https://l/p.deb", "bA=="}},
        {"no notes", R"({"version":"2.0.0",)" + package + "}",
         Release{"2.0.0", std::nullopt, "https://l/p.deb", "bA=="}},
        {"not JSON", "<html>",
         std::unexpected("The update manifest is not valid: not a JSON object.")},
        {"an array", "[]", std::unexpected("The update manifest is not valid: not a JSON object.")},
        {"no version", "{" + package + "}",
         std::unexpected("The update manifest is not valid: \"version\" is missing.")},
        {"numeric notes", R"({"version":"1.0.0","notes":3,)" + package + "}",
         std::unexpected("The update manifest is not valid: \"notes\" is not a text.")},
        {"no platforms", R"({"version":"1.0.0"})",
         std::unexpected("The update manifest is not valid: \"platforms\" is missing.")},
        {"another platform only",
         R"({"version":"1.0.0","platforms":{"darwin-aarch64":{"url":"u","signature":"s"}}})",
         std::unexpected("The update manifest is not valid: no package for linux-x86_64.")},
        {"no signature",
         R"({"version":"1.0.0","platforms":{"linux-x86_64":{"url":"https://l/p.deb"}}})",
         std::unexpected("The update manifest is not valid: the package for linux-x86_64 lacks "
                         "\"url\" or \"signature\".")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The expected values are those of linux-x86_64, so the table holds only where
        // this_platform is that one. The signature is expected exactly as written in the manifest.
        EXPECT_EQ(parse(test.json, this_platform), test.expected);
    }
}

}  // namespace
}  // namespace nivra::updater::release_manifest
