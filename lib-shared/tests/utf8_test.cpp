/*
 * Checks decoding, encoding, validation and repair of UTF-8 against tables of byte strings and
 * expected results. The decoding tests drive decode through a position that it moves forward
 * itself, while the later ones compare whole results of append, first_invalid, is_valid, repaired
 * and to_valid. Ill-formed input has to give U+FFFD once per maximal subpart, so the tables pin
 * down how many replacements appear and not merely that one does.
 */
#include "shared/utils/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::utf8 {
namespace {

// The loop depends on decode moving pos forward by at least one byte and never past the size, so
// both are checked after every call. For "a\xE2\x82" pos goes 0, 1, 3 and the result is 0x61,
// 0xFFFD.
std::vector<char32_t> decode_all(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t before = pos;
        out.push_back(decode(text, pos));
        EXPECT_GT(pos, before);
        EXPECT_LE(pos, text.size());
    }
    return out;
}

TEST(DecodeUtf8, DecodesValidAndReplacesEachMaximalSubpart) {
    constexpr char32_t R = 0xFFFD;
    struct Case {
        const char* name;
        std::string_view bytes;
        std::vector<char32_t> expected;
    };
    // The number of R values follows from how far a sequence stays well-formed: E2 82 could still
    // become a three-byte character, so both bytes share one R, while 80 cannot follow E0, so E0
    // 80 80 gives three. Literals are split before "A" because a hex escape takes in every hex
    // digit that follows it.
    const Case cases[] = {
        {"one to four bytes",
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {0x61, 0xE9, 0x20AC, 0x1F600}},
        {"range limits",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0x10FFFF}},
        {"lone continuation bytes", "\x80\xBF", {R, R}},
        {"overlong two bytes", "\xC0\x80\xC1\xBF", {R, R, R, R}},
        {"overlong three bytes", "\xE0\x80\x80", {R, R, R}},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"never a lead byte", "\xF5\xFE\xFF", {R, R, R}},
        {"truncated three bytes at the end", "a\xE2\x82", {0x61, R}},
        {"truncated four bytes at the end", "\xF0\x9F\x98", {R}},
        {"final lone four-byte lead", "a\xF0", {0x61, R}},
        {"truncated before an ASCII byte",
         "\xE2\x82"
         "A",
         {R, 0x41}},
        {"truncated before a new lead", "\xF0\x9F\xC3\xA9", {R, 0xE9}},
        {"the standard's example",
         "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         {0x61, R, R, R, 0x62, R, 0x63, R, R, 0x64}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode_all(c.bytes), c.expected) << c.name;
    }
}

TEST(DecodeUtf8, ReadsNothingPastTheEnd) {
    // Heap buffers of exactly the text's size, so AddressSanitizer sees any read beyond.
    for (std::string_view text : {"\xF0", "a\xF0", "\xE2\x82", "\xF0\x9F\x98"}) {
        // A string literal is followed by a readable null byte that would hide a read one past the
        // end; this copy has none.
        const std::vector<char> bytes(text.begin(), text.end());
        const std::string_view view(bytes.data(), bytes.size());
        std::size_t pos = view.size() - 1;
        // Steps back over continuation bytes (10xxxxxx) to the lead of the last sequence: F0 9F 98
        // starts at 2 and stops at 0.
        while (pos > 0 && (static_cast<unsigned char>(view[pos]) & 0xC0) == 0x80) {
            --pos;
        }
        EXPECT_EQ(decode(view, pos), char32_t{0xFFFD}) << text;
        EXPECT_EQ(pos, view.size()) << text;
    }
}

TEST(AppendUtf8, EncodesScalarValuesAndReplacesTheRest) {
    struct Case {
        char32_t code_point;
        std::string expected;
    };
    // The valid values sit where the encoded length changes, such as 0x7FF with two bytes and
    // 0x800 with three. A surrogate and a value above 0x10FFFF both become EF BF BD, the encoding
    // of U+FFFD.
    const Case cases[] = {
        {0x41, "A"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // The existing "x" shows that append keeps what the string already holds.
        std::string out = "x";
        append(out, c.code_point);
        EXPECT_EQ(out, "x" + c.expected) << std::hex << static_cast<unsigned>(c.code_point);
    }
}

// Each text sits in a heap buffer of exactly its size, so AddressSanitizer sees any read
// beyond it; the ASCII runs are long enough to reach the 16-bytes-at-a-time scan and its
// byte-at-a-time tail.
TEST(Utf8Check, FindsTheFirstIllFormedSequenceAndRepairsEach) {
    struct Case {
        const char* name;
        std::string_view bytes;
        // A byte offset, not a character index; empty when the text is well-formed, and then
        // repaired is empty too.
        std::optional<std::size_t> first_invalid;
        std::optional<std::string> repaired;
    };
    // Offset 35 in the block-crossing case: 15 ASCII bytes, C3 A9 at 15 and 16, sixteen more ASCII
    // bytes up to 32, x and y at 33 and 34, then the stray 80.
    const Case cases[] = {
        {"empty", "", std::nullopt, std::nullopt},
        {"ASCII over several words", "plain text that spans three words", std::nullopt,
         std::nullopt},
        {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", std::nullopt, std::nullopt},
        {"a genuine U+FFFD", "x\xEF\xBF\xBDy", std::nullopt, std::nullopt},
        {"overlong", "ab\xC0\x80", 2, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80z", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},
        {"truncated before ASCII",
         "\xE2\x82"
         "A",
         0,
         "\xEF\xBF\xBD"
         "A"},
        {"a two-byte lead before ASCII", "ab\xC3z", 2, "ab\xEF\xBF\xBDz"},
        {"a two-byte lead at the end", "caf\xC3", 3, "caf\xEF\xBF\xBD"},
        {"a two-byte lead before another lead", "\xC3\xC3\xA9", 0, "\xEF\xBF\xBD\xC3\xA9"},
        {"lone 0xF0 at the end after a word", "abcdefgh\xF0", 8, "abcdefgh\xEF\xBF\xBD"},
        {"between two ASCII runs",
         "0123456789abcdef\xFF"
         "0123456789abcdef",
         16,
         "0123456789abcdef\xEF\xBF\xBD"
         "0123456789abcdef"},
        {"a sequence across a block's end, then a stray byte in the tail",
         "0123456789abcde\xC3\xA9"
         "0123456789abcdefxy\x80",
         35,
         "0123456789abcde\xC3\xA9"
         "0123456789abcdefxy\xEF\xBF\xBD"},
        {"valid sequences after the first repair are kept", "\xFF\xC3\xA9\xEF\xBF\xBD", 0,
         "\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD"},
        {"the standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", 1,
         "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"
         "c\xEF\xBF\xBD\xEF\xBF\xBD"
         "d"},
    };
    for (const auto& c : cases) {
        const std::vector<char> buffer(c.bytes.begin(), c.bytes.end());
        const std::string_view text(buffer.data(), buffer.size());
        EXPECT_EQ(first_invalid(text), c.first_invalid) << c.name;
        EXPECT_EQ(is_valid(text), !c.first_invalid) << c.name;
        EXPECT_EQ(repaired(text), c.repaired) << c.name;
        // Unlike repaired, to_valid yields text in either case, so well-formed input is expected
        // back unchanged.
        EXPECT_EQ(to_valid(text), c.repaired.value_or(std::string(c.bytes))) << c.name;
    }
}

}  // namespace
}  // namespace nivra::utf8
