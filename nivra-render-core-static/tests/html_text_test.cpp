#include "render_core/html/html_text.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace nivra {
namespace {

std::string escaped_text(std::string_view text) {
    std::string out = "^";
    html_text::append_escaped_text(text, out);
    return out;
}

std::string escaped_attribute(std::string_view text) {
    std::string out = "^";
    html_text::append_escaped_attribute(text, out);
    return out;
}

// The escapers scan several bytes at a time and the last few one by one: special bytes at the
// edges of those blocks, side by side, and at the very end must all be found, and bytes that
// only look like them in the low seven bits must not.
TEST(HtmlText, EscapesAtEveryPlaceOfAWord) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view as_text;
        std::string_view as_attribute;
    };
    const Case cases[] = {
        {"empty", "", "", ""},
        {"plain, longer than a word", "plain words here", "plain words here", "plain words here"},
        {"alone", "&", "&amp;", "&amp;"},
        {"last byte of the first word", "1234567&", "1234567&amp;", "1234567&amp;"},
        {"first byte after a word", "12345678<", "12345678&lt;", "12345678&lt;"},
        {"last byte of the second word", "abcdefghijklmno>", "abcdefghijklmno&gt;",
         "abcdefghijklmno&gt;"},
        {"last byte of a longer text", "abcdefghijklmnopq&", "abcdefghijklmnopq&amp;",
         "abcdefghijklmnopq&amp;"},
        {"one word of specials", "<<&&>>\"'", "&lt;&lt;&amp;&amp;&gt;&gt;\"'",
         "&lt;&lt;&amp;&amp;&gt;&gt;&quot;&#39;"},
        {"two in one word", "a<b & c", "a&lt;b &amp; c", "a&lt;b &amp; c"},
        {"quotes across words", "12345678\"x'", "12345678\"x'", "12345678&quot;x&#39;"},
        {"bytes with the high bit", "\xA6\xBC\xBE\xA2\xA7\xA6\xBC\xBE\xA2",
         "\xA6\xBC\xBE\xA2\xA7\xA6\xBC\xBE\xA2", "\xA6\xBC\xBE\xA2\xA7\xA6\xBC\xBE\xA2"},
        {"UTF-8 around a special", "\xC3\xA9t\xC3\xA9 & \xE2\x82\xAC>",
         "\xC3\xA9t\xC3\xA9 &amp; \xE2\x82\xAC&gt;", "\xC3\xA9t\xC3\xA9 &amp; \xE2\x82\xAC&gt;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escaped_text(c.text), "^" + std::string(c.as_text)) << c.name;
        EXPECT_EQ(escaped_attribute(c.text), "^" + std::string(c.as_attribute)) << c.name;
    }
}

// Every special byte at every place of texts that span one word, two and a tail.
TEST(HtmlText, FindsASpecialAtAnyOffset) {
    const std::pair<char, std::string_view> text_entities[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}};
    for (std::size_t length = 1; length <= 19; ++length) {
        for (std::size_t place = 0; place < length; ++place) {
            for (const auto& [special, entity] : text_entities) {
                std::string text(length, 'x');
                text[place] = special;
                const std::string expected =
                    "^" + text.substr(0, place) + std::string(entity) + text.substr(place + 1);
                EXPECT_EQ(escaped_text(text), expected) << length << " " << place;
                EXPECT_EQ(escaped_attribute(text), expected) << length << " " << place;
            }
        }
    }
}

}  // namespace
}  // namespace nivra
