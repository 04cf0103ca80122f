/*
 * Checks how text is made fit for a JavaScript string literal, and how an optional text becomes
 * either a quoted literal or the word null. The quoted form escapes its content in the same way
 * and adds the double quotes.
 */
#include "app_desktop_nivra/utils/js_string.h"

#include <gtest/gtest.h>

namespace nivra::utils {
namespace {

struct EscapeCase {
    const char* name;
    // A std::string and not a character pointer, so the U+0000 case can keep its zero byte by
    // giving its length.
    std::string text;
    std::string expected;
};

// U+2028 and U+2029 count as line ends in JavaScript. Their neighbours U+2027 and U+202A begin
// with the same two UTF-8 bytes, so looking at those alone would escape too much.
TEST(JsStringTest, EscapesWhatWouldBreakALiteral) {
    const std::vector<EscapeCase> cases = {
        {"line feed", "a\nb", R"(a\nb)"},
        {"tab", "a\tb", R"(a\tb)"},
        {"backspace, form feed, carriage return", "\b\f\r", R"(\b\f\r)"},
        {"U+0001", std::string("\x01", 1), R"(\u0001)"},
        {"U+0000", std::string("a\0b", 3), R"(a\u0000b)"},
        {"escape", "\x1B", R"(\u001B)"},
        {"U+001F", "\x1F", R"(\u001F)"},
        {"delete", "\x7F", R"(\u007F)"},
        {"non-ASCII letter", "é", "é"},
        {"line separator", "a\u2028b", R"(a\u2028b)"},
        {"paragraph separator", "\u2029", R"(\u2029)"},
        {"other characters of the same lead bytes", "\u2027\u202A", "\u2027\u202A"},
        {"single quote", "'", R"(\')"},
        {"double quote", "\"", R"(\")"},
        {"backslash", R"(C:\notes)", R"(C:\\notes)"},
        {"plain", "/home/ann/Nivra notes", "/home/ann/Nivra notes"},
        {"empty", "", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(js_string::escape(test.text), test.expected) << test.name;
    }
}

TEST(JsStringTest, QuotesOrWritesNull) {
    EXPECT_EQ(js_string::quoted_or_null(std::nullopt), "null");
    EXPECT_EQ(js_string::quoted_or_null(std::string(R"(say "hi")")), R"("say \"hi\"")");
    // An empty text is still a text and must not turn into null.
    EXPECT_EQ(js_string::quoted_or_null(std::string()), R"("")");
}

}  // namespace
}  // namespace nivra::utils
