/*
 * Compares console output byte for byte, including the colour reset that must precede the line
 * breaks to keep later output uncoloured.
 */
#include "shared/utils/console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nivra::console {
namespace {

TEST(Console, HeadingIsGreenBetweenRulesAndFollowedByAnEmptyLine) {
    std::ostringstream out;
    print_heading(out, "Nivra");
    EXPECT_EQ(out.str(), "\x1b[92m──  Nivra  ──────\x1b[0m\n\n");
}

TEST(Console, LineBreak) {
    std::ostringstream out;
    print_line_break(out);
    EXPECT_EQ(out.str(), "\n");
}

}  // namespace
}  // namespace nivra::console
