/*
 * Checks how plain text is turned into key and value pairs. lines() returns the pairs in line
 * order with duplicates and letter case intact; parse() gives a map in which a later line replaces
 * an earlier one with the same key. Splitting is tested on chosen examples and also on every short
 * ASCII line, with a regular expression as reference.
 */
#include "shared/components/configuration/configuration.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/utils/strings.h"

namespace nivra::configuration {
namespace {

using Map = std::unordered_map<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(Configuration, ReadsTheDocumentedExample) {
    // Covers colon, equals sign and blanks as separators. With case sensitivity off, "Title"
    // becomes "title", and "alone" is dropped because it has no separator.
    const std::string_view text =
        "Title: My Notes\n"
        "# comment\n"
        "\n"
        "author=Ann Lee\n"
        "tags  a b\n"
        "  index-to : 3 \n"
        "alone";
    EXPECT_EQ(
        parse(text, false),
        (Map{{"title", "My Notes"}, {"author", "Ann Lee"}, {"tags", "a b"}, {"index-to", "3"}}));
}

TEST(Configuration, SplitsEachLineOnceAtTheLeftmostSeparator) {
    struct Case {
        const char* name;
        std::string_view text;
        Pairs expected;
    };
    // The separator is the leftmost run of blanks, together with a colon or equals sign if one
    // follows. In "a b: c" the first blank is followed by b, so it separates alone and the colon
    // stays in the value.
    const Case cases[] = {
        {"later separators stay in the value", "key = a = b", {{"key", "a = b"}}},
        {"empty value", "key:", {{"key", ""}}},
        {"empty key", ": x", {{"", "x"}}},
        {"blank before a colon belongs to the blank", "a b: c", {{"a", "b: c"}}},
        {"hash later in a line is value", "colour: #fff", {{"colour", "#fff"}}},
        {"hash after leading blanks is a comment", "   # key: v", {}},
        {"carriage returns end lines", "a: 1\r\nb: 2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"line order kept", "b 2\na 1\nb 3", {{"b", "2"}, {"a", "1"}, {"b", "3"}}},
        {"tabs, vertical tabs and form feeds are blanks",
         "a\t=\vb\nc\f1",
         {{"a", "b"}, {"c", "1"}}},
        {"no-break space separates", "key\xC2\xA0value", {{"key", "value"}}},
        {"no-break space after blanks continues the separator",
         "key \xC2\xA0value",
         {{"key", "value"}}},
        {"no-break space between blanks and a colon", "key \xC2\xA0: value", {{"key", "value"}}},
        {"letters beyond ASCII in key and value", "clé: été", {{"clé", "été"}}},
        {"no-break space around a colon", "key\xC2\xA0:\xE3\x80\x80value", {{"key", "value"}}},
        {"invalid bytes are kept", "k\xFF: v\xFE", {{"k\xFF", "v\xFE"}}},
        {"single words and blank lines are skipped", "alone\n \t \n\n", {}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines(c.text), c.expected) << c.name;
    }
}

// Every short line over blanks, signs and a letter splits where the separator pattern, run on
// its own, first matches.
TEST(Configuration, SplitsShortAsciiLinesWhereThePatternMatches) {
    // The first alternative is tried first, so in "a : b" the colon is consumed with its blanks
    // and not left in the value.
    const std::regex separator(R"(\s*[:=]\s*|\s+)");
    // Six characters at lengths one to five give 6 + 36 + 216 + 1296 + 7776 = 9330 texts.
    const std::string alphabet = "a \t\v:=";
    std::vector<std::string> texts = {""};
    for (std::size_t length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const char c : alphabet) {
                longer.push_back(text + c);
            }
        }
        // Each length is built by extending all texts of the previous one.
        texts = std::move(longer);
        for (const std::string& text : texts) {
            // Trimming has to come first: in " a" the leading blank would otherwise match as a
            // separator and give an empty key.
            const std::string line(strings::trim(text));
            Pairs expected;
            std::smatch match;
            if (!line.empty() && std::regex_search(line, match, separator)) {
                expected.emplace_back(match.prefix(), match.suffix());
            }
            ASSERT_EQ(lines(text), expected) << '"' << text << '"';
        }
    }
}

TEST(Configuration, CaseSensitivityDecidesWhetherKeysMerge) {
    const std::string_view text = "a: 1\nA: 2";
    // Both keys fold to "a", and the later line wins.
    EXPECT_EQ(parse(text, false), (Map{{"a", "2"}}));
    EXPECT_EQ(parse(text, true), (Map{{"a", "1"}, {"A", "2"}}));
    // Folding covers letters beyond ASCII too.
    EXPECT_EQ(parse("ÄRGER: Wert", false), (Map{{"ärger", "Wert"}}));
}

}  // namespace
}  // namespace nivra::configuration
