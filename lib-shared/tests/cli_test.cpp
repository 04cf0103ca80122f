/*
 * Checks the argument list of the running process and, on fixed byte strings, the splitter for
 * NUL-separated command lines.
 */
#include "shared/utils/cli.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>

#include "utils/cmdline.h"

namespace nivra {
namespace {

using Args = std::deque<std::string>;

TEST(Cli, ArgumentsStartWithTheProgramPath) {
    const Args args = cli::args();
    ASSERT_FALSE(args.empty());
    // The C library's own record of argv[0] serves as an independent reference.
    EXPECT_EQ(args.front(), program_invocation_name);
}

TEST(Cli, SplitsTheCommandLineAtNulBytes) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        std::string_view bytes;
        Args expected;
    };
    // The sv suffix keeps embedded NULs, where a plain C string would end at the first. A final
    // NUL closes the last argument without adding an empty one.
    const Case cases[] = {
        {"program only", "/usr/bin/nivra\0"sv, {"/usr/bin/nivra"}},
        {"arguments with blanks",
         "nivra\0--debug\0a b.nivra\0"sv,
         {"nivra", "--debug", "a b.nivra"}},
        {"empty arguments kept", "nivra\0\0x\0"sv, {"nivra", "", "x"}},
        {"no final NUL", "nivra\0x"sv, {"nivra", "x"}},
        {"nothing", ""sv, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::split_cmdline(c.bytes), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace nivra
