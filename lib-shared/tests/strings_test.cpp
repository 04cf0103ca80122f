/*
 * Checks the text helpers, which take UTF-8 and work on characters rather than bytes where that
 * matters. Most tests run a table of inputs and expected results through one helper or a small
 * group of related ones. Broken byte sequences appear throughout, because the helpers must give a
 * defined answer for them too: trimming keeps them, while lower-casing puts the replacement
 * character U+FFFD in their place. Empty input is covered in nearly all of the tables.
 */
#include "shared/utils/strings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::strings {
namespace {

// The rejected characters include close neighbours and lookalikes, such as the zero width space
// U+200B and the byte order mark U+FEFF, which lack the property. 0x110000 is past the last code
// point and must simply give false.
TEST(IsWhiteSpace, FollowsTheUnicodeProperty) {
    for (char32_t c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A,
                       0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
        // The cast makes a failure show the code as a hexadecimal number.
        EXPECT_TRUE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {0x00, 0x08, 0x1C, 0x1F, 0x41, 0x180E, 0x200B, 0xFEFF, 0xFFFD, 0x110000}) {
        EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    }
}

// White space may take several bytes, as U+3000 does with three, so trimming at the end has to
// step back over whole characters. In " \x80\xE3\x80\x80" the last three bytes are one such space
// and go, while the stray \x80 before them stays. A cut-off sequence at the end also shields the
// space in front of it.
TEST(Trim, RemovesUnicodeWhiteSpaceAtTheEnds) {
    struct Case {
        std::string_view text;
        std::string_view start;
        std::string_view end;
        std::string_view both;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n", "", "", ""},
        {" a b ", "a b ", " a b", "a b"},
        {"\xC2\xA0x\xE3\x80\x80", "x\xE3\x80\x80", "\xC2\xA0x", "x"},
        {"\xE2\x80\xA8\xC2\x85", "", "", ""},
        // Broken sequences are not white space and stay.
        {"\x80 x \xE3\x80", "\x80 x \xE3\x80", "\x80 x \xE3\x80", "\x80 x \xE3\x80"},
        {" \x80\xE3\x80\x80", "\x80\xE3\x80\x80", " \x80", "\x80"},
        {"\x80\x80\x80 ", "\x80\x80\x80 ", "\x80\x80\x80", "\x80\x80\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim_start(c.text), c.start) << c.text;
        EXPECT_EQ(trim_end(c.text), c.end) << c.text;
        EXPECT_EQ(trim(c.text), c.both) << c.text;
    }
}

TEST(ToLower, LowerCasesFullUnicode) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Hello, World 42", "hello, world 42"},
        {"ÄÖÜ Éa", "äöü éa"},
        {"ΑΩ", "αω"},
        {"ΟΔΟΣ ΣΑ", "οδος σα"},                    // final sigma
        {"\xC4\xB0", "i\xCC\x87"},                 // capital I with dot above: two characters
        {"\xE1\xBA\x9E", "\xC3\x9F"},              // capital sharp s
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},  // Deseret, outside the BMP
        {"A\xFF", "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_lower(c.text), c.expected) << c.text;
    }
}

// Only ASCII digits with at most one sign count, with no blanks around them. The range is not
// symmetrical: 9223372036854775808 is refused on its own but accepted after a minus.
TEST(IsInteger, AcceptsSignedDigitsThatFitSixtyFourBits) {
    for (std::string_view text : {"42", "+7", "-0", "0", "007", "-9223372036854775808",
                                  "9223372036854775807", "+9223372036854775807"}) {
        EXPECT_TRUE(is_integer(text)) << text;
    }
    for (std::string_view text :
         {"", "+", "-", " 1", "1 ", "1.0", "+-1", "--1", "1e3", "0x1", "9223372036854775808",
          "-9223372036854775809", "99999999999999999999", "\xD9\xA1"}) {
        EXPECT_FALSE(is_integer(text)) << text;
    }
}

// Empty text passes both tests, since it holds no character that breaks the rule; callers that
// need at least one letter must check for that themselves. A sequence cut off in the middle is not
// Greek.
TEST(Predicates, GreekAndAsciiLetters) {
    EXPECT_TRUE(is_greek("αβγ"));
    EXPECT_TRUE(is_greek("ΑΩ"));
    EXPECT_TRUE(is_greek(""));
    EXPECT_FALSE(is_greek("αb"));
    EXPECT_FALSE(is_greek("ά"));  // U+03AC lies between the two ranges
    EXPECT_FALSE(is_greek("α\xCE"));
    EXPECT_TRUE(is_ascii_alpha("abcXYZ"));
    EXPECT_TRUE(is_ascii_alpha(""));
    EXPECT_FALSE(is_ascii_alpha("ab1"));
    EXPECT_FALSE(is_ascii_alpha("é"));
}

// The two predicates must be exact opposites, so both are checked on the same texts. A zero width
// space and a stray byte both count as content.
TEST(Predicates, BlankMeansOnlyUnicodeWhiteSpace) {
    for (std::string_view text : {"", " ", " \t\r\n ", "\xC2\xA0", "\xE3\x80\x80 "}) {
        EXPECT_TRUE(is_blank(text)) << text;
        EXPECT_FALSE(is_not_blank(text)) << text;
    }
    for (std::string_view text : {"x", " x ", "\xE2\x80\x8B", "\x80"}) {
        EXPECT_FALSE(is_blank(text)) << text;
        EXPECT_TRUE(is_not_blank(text)) << text;
    }
    // Blank entries are dropped, but the kept ones are not trimmed: " b " keeps its spaces.
    EXPECT_EQ(non_blank({"a", " ", "", " b ", "\t"}), (std::vector<std::string>{"a", " b "}));
}

// Text without the given prefix or suffix comes back unchanged, also when the prefix is longer
// than the text.
TEST(Transformations, StripAndBeforeFirstDot) {
    EXPECT_EQ(strip_prefix_owned("prefix-rest", "prefix-"), "rest");
    EXPECT_EQ(strip_prefix_owned("rest", "prefix-"), "rest");
    EXPECT_EQ(strip_prefix_owned("ab", "abc"), "ab");
    EXPECT_EQ(strip_suffix_owned("name.yaml", ".yaml"), "name");
    EXPECT_EQ(strip_suffix_owned("name.yml", ".yaml"), "name.yml");
    EXPECT_EQ(strip_suffix_owned("x", ""), "x");

    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    // Without a dot the whole text is the answer, while a leading dot gives an empty one.
    const Case cases[] = {{"a.b.c", "a"}, {"abc", "abc"}, {".x", ""}, {"", ""}, {"a.", "a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(before_first_dot(c.text), c.expected) << c.text;
    }
}

// A carriage return doesn't count, so "\r\n\r" has one line feed.
TEST(CountLineFeeds, CountsOnlyLineFeeds) {
    struct Case {
        std::string_view text;
        std::size_t expected;
    };
    // The last row passes its length, because the text holds a zero byte that would otherwise end
    // it; the line feed after that byte must still be counted.
    const Case cases[] = {
        {"", 0},
        {"a", 0},
        {"\n", 1},
        {"a\nb\n", 2},
        {"\r\n\r", 1},
        {"\n\n\n", 3},
        {std::string_view("a\0\nb", 4), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_line_feeds(c.text), c.expected) << c.text;
    }
}

// Only the last character is raised, by one code point and without regard to letters, so "z" gives
// "{". There is no carry to the character before: "a" followed by U+10FFFF gives nothing rather
// than "b". The empty prefix gives a space.
TEST(Successor, IsTheNextCharacterAfterTheLowerCasedPrefix) {
    struct Case {
        std::string_view prefix;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"", " "},
        {"Ab", "ac"},
        {"a", "b"},
        {"z", "{"},
        {"Ä", "\xC3\xA5"},                       // "ä" + 1 = "å"
        {"a\x7F", "a\xC2\x80"},                  // one byte grows to two
        {"a\xED\x9F\xBF", "a\xEE\x80\x80"},      // U+D7FF skips the surrogates
        {"a\xEF\xBF\xBF", "a\xF0\x90\x80\x80"},  // U+FFFF to U+10000
        {"a\xF4\x8F\xBF\xBF", std::nullopt},     // U+10FFFF has no next character
        {"a\xFF", "a\xEF\xBF\xBE"},              // invalid byte reads as U+FFFD
    };
    for (const auto& c : cases) {
        EXPECT_EQ(successor(c.prefix), c.expected) << c.prefix;
    }
}

}  // namespace
}  // namespace nivra::strings
