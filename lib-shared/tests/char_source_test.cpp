/*
 * Decodes UTF-8 text through a CharSource one code point at a time and compares the results with
 * expected numbers. The end is reported as -1, which no code point can equal, and stays -1 on
 * further calls. Malformed bytes become U+FFFD and reading goes on after them.
 */
#include "shared/utils/char_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nivra {
namespace {

// Stops at the first -1, so the end marker is not part of the result.
std::vector<std::int32_t> read_all(CharSource& source) {
    std::vector<std::int32_t> out;
    for (std::int32_t c = source.next_char(); c != -1; c = source.next_char()) {
        out.push_back(c);
    }
    return out;
}

TEST(CharSource, YieldsCodePointsThenEndForever) {
    const std::string text = "aé€😀";
    auto source = CharSource::from_str(text);
    EXPECT_EQ(source->next_char(), 0x61);
    // Asking twice shows that rest() does not advance the source.
    EXPECT_EQ(source->rest(), "é€😀");
    EXPECT_EQ(source->rest(), "é€😀");
    EXPECT_EQ(source->next_char(), 0xE9);
    EXPECT_EQ(source->next_char(), 0x20AC);
    EXPECT_EQ(source->next_char(), 0x1F600);
    EXPECT_EQ(source->next_char(), -1);
    EXPECT_EQ(source->next_char(), -1);
    EXPECT_EQ(source->rest(), "");
}

TEST(CharSource, EmptyText) {
    auto source = CharSource::from_str("");
    EXPECT_EQ(source->rest(), "");
    EXPECT_EQ(source->next_char(), -1);
}

TEST(CharSource, InvalidBytesGiveReplacementCharacters) {
    struct Case {
        const char* name;
        std::string_view bytes;
        std::vector<std::int32_t> expected;
    };
    // E2 82 is a valid start of a three-byte sequence, so the pair gives one replacement. After
    // ED, B0 is not allowed, so each of the three surrogate bytes is replaced separately.
    const Case cases[] = {
        {"lone continuation", "a\x80z", {0x61, 0xFFFD, 0x7A}},
        {"overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xB0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"truncated before text", "\xE2\x82z", {0xFFFD, 0x7A}},
        {"final lone four-byte lead", "ab\xF0", {0x61, 0x62, 0xFFFD}},
    };
    for (const auto& c : cases) {
        // An exactly sized heap copy, so AddressSanitizer catches any read past the end.
        const std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
        auto source = CharSource::from_str(std::string_view(bytes.data(), bytes.size()));
        EXPECT_EQ(read_all(*source), c.expected) << c.name;
        EXPECT_EQ(source->next_char(), -1) << c.name;
    }
}

}  // namespace
}  // namespace nivra
