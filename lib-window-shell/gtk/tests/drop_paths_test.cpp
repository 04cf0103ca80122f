/*
 * Checks which lines of a dropped URI list become paths, in list order, and how their percent
 * escapes are decoded.
 */
#include "drop_paths.h"

#include <gtest/gtest.h>

namespace nivra::shell {
namespace {

TEST(DropPathsTest, OnlyLocalFileUrisBecomeDecodedPaths) {
    const std::string list =
        "# a comment\r\n"
        "file:///home/ann/a%20b.nivra\r\n"
        "https://example.org/x.nivra\r\n"
        "file://localhost/tmp/%C3%A4.md\r\n"
        "file://server/share/x.txt\r\n"
        "file:///tmp/raw%FF.txt\r\n";
    // %FF becomes one raw byte, kept although it is not valid UTF-8.
    EXPECT_EQ(
        dropped_paths(list),
        (std::vector<std::string>{"/home/ann/a b.nivra", "/tmp/\xC3\xA4.md", "/tmp/raw\xFF.txt"}));
    EXPECT_TRUE(dropped_paths("").empty());
}

}  // namespace
}  // namespace nivra::shell
