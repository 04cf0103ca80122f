/*
 * Compares the text print_usage writes for parsed arguments, first plain and then with colour
 * sequences, and checks the environment rules that choose between the two. The printing tests set
 * the three colour variables through ColourEnv first, since the output would otherwise depend on
 * the environment the tests are started in. Two further tests fix the program's identity and the
 * wording of the update prompt.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/modules/updater/updater_core.h"
#include "app_desktop_nivra/options.h"
#include "console_colour.h"
#include "testing/scoped_env.h"
#include "usage_texts.h"

namespace nivra::lib {
namespace {

using testing::ScopedEnv;

std::string printed(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    print_usage(create_app_info(), parse_options(arguments), out);
    return out.str();
}

// Holds all three colour variables for the life of a scope; a nullopt member stands for a variable
// that is not set.
struct ColourEnv {
    ScopedEnv force;
    ScopedEnv no_colour;
    ScopedEnv clicolor;
};

TEST(PrintUsageTest, PrintsWhatTheOptionsAskFor) {
    ColourEnv env{{"CLICOLOR_FORCE", std::nullopt}, {"NO_COLOR", "1"}, {"CLICOLOR", std::nullopt}};
    const std::string info = usage_texts::app_info;
    const std::string documents = usage_texts::document_heading;
    // A bad argument alone is followed by a blank line, but with --help the help text follows
    // directly after its line. Documents without a debug option print nothing, and --debug without
    // documents lists "[None]".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, ""},
        {{"a.nivra"}, ""},
        {{"--version"}, "Nivra 1.0.0-89\n"},
        {{"-xd"}, "\nInvalid argument: -xd\n\n"},
        {{"--help"}, usage_texts::help},
        {{"--version", "--help"}, "Nivra 1.0.0-89\n" + std::string(usage_texts::help)},
        {{"--bad", "--help"}, "\nInvalid argument: --bad\n" + std::string(usage_texts::help)},
        {{"--app-info"}, info},
        {{"--debug"}, "\n" + info + documents + "  Document:     [None]\n\n"},
        {{"-d", "a.nivra", "b.md"},
         "\n" + info + documents + "  Document:     a.nivra\n  Document:     b.md\n\n"},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        EXPECT_EQ(printed(arguments), expected);
    }
}

TEST(PrintUsageTest, ColoursArgumentsOptionsAndValues) {
    // CLICOLOR_FORCE is set together with NO_COLOR, so this test also relies on forcing to win.
    ColourEnv env{{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", "1"}, {"CLICOLOR", std::nullopt}};
    // 91 is bright red, used for the rejected argument; below, 93 is bright yellow for names and
    // values, 95 bright magenta for placeholders and 90 grey for the separator. 0 resets the
    // colour.
    EXPECT_EQ(printed({"-xd"}), "\nInvalid argument: \x1b[91m-xd\x1b[0m\n\n");

    const auto help = printed({"-h"});
    EXPECT_NE(help.find("Usage: \x1b[93mnivra\x1b[0m \x1b[95m<file>\x1b[0m\n"), std::string::npos);
    EXPECT_NE(help.find("  \x1b[93m--help        \x1b[0m\x1b[90m|\x1b[0m  \x1b[93m-h\x1b[0m    "
                        "Shows this help message.\n"),
              std::string::npos);
    EXPECT_NE(
        help.find("  \x1b[93m--log\x1b[0m \x1b[95m<file>\x1b[0m      Specifies a log file.\n"),
        std::string::npos);

    const auto debug = printed({"-d"});
    EXPECT_NE(debug.find("  Application   \x1b[93mNivra\x1b[0m\n"), std::string::npos);
    EXPECT_NE(debug.find("  Document:     \x1b[93m[None]\x1b[0m\n"), std::string::npos);
}

struct ColourCase {
    std::optional<std::string> force;
    std::optional<std::string> no_colour;
    std::optional<std::string> clicolor;
    bool expected;  // standard output is not a terminal under the test runner
};

TEST(ConsoleColourTest, FollowsTheEnvironmentSwitches) {
    // A CLICOLOR_FORCE of 1 turns colour on even against NO_COLOR, and 0 does not force it.
    // Without forcing the result is false, and a CLICOLOR of 1 does not change that when output is
    // not a terminal.
    const std::vector<ColourCase> cases = {
        {"1", "1", {}, true},  {"", {}, {}, true},    {"0", {}, {}, false},
        {"0", "1", {}, false}, {{}, "1", "1", false}, {{}, "", {}, false},
        {{}, {}, "1", false},  {{}, {}, "0", false},  {{}, {}, {}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(
            ::testing::PrintToString(std::vector{test.force, test.no_colour, test.clicolor}));
        ColourEnv env{{"CLICOLOR_FORCE", test.force},
                      {"NO_COLOR", test.no_colour},
                      {"CLICOLOR", test.clicolor}};
        EXPECT_EQ(console_colour::enabled(), test.expected);
    }
}

TEST(AppInfoTest, HasTheBuiltInIdentity) {
    const auto info = create_app_info();
    // The build number stands both inside the version and as its own last member, and the
    // --version cases above repeat the version, so these change together.
    EXPECT_EQ(info, (AppInfo{"Nivra", "1.0.0-89", "beta", "2023-07-06", "2026-08-09", "89"}));
    EXPECT_EQ(display_title(info), "Nivra (Beta)");
}

TEST(UpdatePromptTest, AddsNotesAfterABlankLine) {
    EXPECT_EQ(updater::updater_core::update_prompt_text(std::nullopt),
              "A new update of Nivra (Beta) is available. Install the update?");
    EXPECT_EQ(updater::updater_core::update_prompt_text("Faster search."),
              "A new update of Nivra (Beta) is available. Install the update?\n\nFaster search.");
}

}  // namespace
}  // namespace nivra::lib
