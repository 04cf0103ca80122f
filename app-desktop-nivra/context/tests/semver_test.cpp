/*
 * Checks SemVer through its parser: the listed versions are compared with their neighbours in both
 * directions, and malformed texts must yield no value at all. A small helper turns each text of
 * the ordering test into a version.
 */
#include "context/semver.h"

#include <gtest/gtest.h>

namespace nivra::context {
namespace {

// A text that does not parse fails the test but still gives 0.0.0, so the remaining comparisons
// run instead of reading an empty result.
SemVer version(std::string_view text) {
    auto parsed = SemVer::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(*SemVer::parse("0.0.0"));
}

TEST(SemVer, OrdersByPrecedence) {
    // Each list ascends strictly; the first is the application's own neighbourhood, the second
    // the example of semver.org.
    const std::vector<std::vector<std::string_view>> chains = {
        {"1.0.0-9", "1.0.0-88", "1.0.0-89", "1.0.0-90", "1.0.0", "1.0.1", "1.1.0", "2.0.0"},
        {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
         "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0"},
        {"1.9.0", "1.10.0", "1.11.0"},
    };
    for (const auto& chain : chains) {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            EXPECT_LT(version(chain[i - 1]), version(chain[i])) << chain[i - 1] << " " << chain[i];
            EXPECT_GT(version(chain[i]), version(chain[i - 1])) << chain[i] << " " << chain[i - 1];
        }
    }
    // Build metadata after "+" takes no part in equality.
    EXPECT_EQ(version("1.0.0-89+build.5"), version("1.0.0-89"));
}

TEST(SemVer, ParsesWholeVersionsOnly) {
    const SemVer parsed = version("1.0.0-89");
    EXPECT_EQ(parsed.major(), 1u);
    EXPECT_EQ(parsed.minor(), 0u);
    EXPECT_EQ(parsed.patch(), 0u);
    EXPECT_EQ(parsed.text(), "1.0.0-89");
    // The last text starts with 2^64, one more than an unsigned 64-bit number holds, so overflow
    // must be refused rather than wrapped to 0.
    for (const std::string_view text :
         {"1.0", "1", "", "v1.0.0", "01.0.0", "1.0.0-", "1.0.0-01", "1.0.0-a..b", "1.0.0+",
          "1.0.0-é", "1.0.0.0", "18446744073709551616.0.0"}) {
        EXPECT_FALSE(SemVer::parse(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace nivra::context
