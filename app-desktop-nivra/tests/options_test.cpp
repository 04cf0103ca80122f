/*
 * Checks parse_options by comparing whole Options values. Each case starts from a default Options,
 * lets its expect function change the members the arguments should touch, and compares that with
 * the parsed result, so a stray change to another compared member fails too. A second test pins
 * the defaults themselves, which the table cannot notice because both sides of its comparison
 * start from them.
 */
#include "app_desktop_nivra/options.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nivra::lib {
namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    // Edits a default Options into the expected one, so a case names just the members that differ.
    std::function<void(Options&)> expect;
};

TEST(ParseOptionsTest, ReadsTheArguments) {
    const std::vector<OptionsCase> cases = {
        {"no arguments", {}, [](Options&) {}},
        {"long option is case-folded, its value is not",
         {"--LOG", "/x.log"},
         [](Options& o) { o.log_file = "/x.log"; }},
        {"log option last has no value",
         {"--log"},
         [](Options& o) { o.invalid_argument = "--log"; }},
        {"log option after a document",
         {"a.nivra", "--log"},
         [](Options& o) {
             // The document read before the failing option is kept; an option without its value
             // does not discard earlier results.
             o.documents = {"a.nivra"};
             o.invalid_argument = "--log";
         }},
        {"log option takes the next argument whatever it is",
         {"--log", "--debug"},
         [](Options& o) { o.log_file = "--debug"; }},
        {"later log file wins",
         {"--log-file", "a.log", "--lf", "b.log", "--l", "c.log"},
         [](Options& o) { o.log_file = "c.log"; }},
        {"bad letter first sets nothing", {"-xd"}, [](Options& o) { o.invalid_argument = "-xd"; }},
        {"letters before a bad one stay set",
         {"-dx"},
         [](Options& o) {
             // Letters are applied from left to right until a bad one: "-dx" sets debug before x
             // fails, while "-xd" above fails before d is reached. The whole argument is reported,
             // not the letter.
             o.debug = true;
             o.invalid_argument = "-dx";
         }},
        {"last invalid argument wins",
         {"--colour", "-q"},
         [](Options& o) { o.invalid_argument = "-q"; }},
        {"lone dash is ignored", {"-"}, [](Options&) {}},
        {"double dash alone is invalid", {"--"}, [](Options& o) { o.invalid_argument = "--"; }},
        {"empty argument is a document", {""}, [](Options& o) { o.documents = {""}; }},
        {"letters combine and are case-folded",
         {"-dT", "-HAV", "-m"},
         [](Options& o) {
             o.debug = o.trace = o.help = o.app_info = o.version = o.metrics = true;
         }},
        {"long aliases",
         {"--HELP", "--Ai", "--ver", "--lc", "--metrics", "--trace", "--debug"},
         [](Options& o) {
             o.help = o.app_info = o.version = o.log_console = o.metrics = o.trace = o.debug = true;
         }},
        {"show private", {"--show-private"}, [](Options& o) { o.show_private = 1; }},
        {"show private short alias", {"--P"}, [](Options& o) { o.show_private = 1; }},
        {"parsing goes on after an invalid argument",
         {"--nope", "doc.md", "--ver", "https://example.com/x"},
         [](Options& o) {
             // The bad argument is only recorded; the flag and both documents after it are still
             // taken, in order.
             o.invalid_argument = "--nope";
             o.version = true;
             o.documents = {"doc.md", "https://example.com/x"};
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Options expected;
        test.expect(expected);
        EXPECT_EQ(parse_options(test.arguments), expected);
    }
}

TEST(ParseOptionsTest, DefaultsLeaveEverythingOff) {
    const auto options = parse_options(std::vector<std::string>{});
    // show_private is a number, not a flag: it is 3 without the option, and --show-private or --P
    // makes it 1.
    EXPECT_EQ(options.show_private, 3);
    EXPECT_FALSE(options.debug || options.metrics || options.log_console || options.trace ||
                 options.app_info || options.help || options.version);
    EXPECT_TRUE(options.documents.empty());
    EXPECT_FALSE(options.log_file || options.invalid_argument);
}

}  // namespace
}  // namespace nivra::lib
