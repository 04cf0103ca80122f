/*
 * Checks which texts the CSS value tests accept as a font family and as a font size, running one
 * table through both functions.
 */
#include "render_core/html/css_values.h"

#include <gtest/gtest.h>

#include <string_view>

namespace nivra::css_values {
namespace {

struct CssCase {
    std::string_view text;
    bool font_family;
    bool font_size;
};

// Each text against both checks: a value fit for one declaration is seldom fit for the other.
TEST(CssValues, AcceptOnlyValuesOfTheirKind) {
    // Unquoted words pass as family names even when they look like sizes, so "12 px" is a family
    // but no size, while a dot or percent sign rules a family out. A size needs a number joined to
    // a known unit or a size keyword, in either letter case; a plain "0" passes without a unit,
    // "12" does not. Blanks around a size are accepted.
    const CssCase cases[] = {
        // Font-family lists.
        {"Noto Sans, serif", true, false},
        {"\"Noto Sans\", 'Fira Code', monospace", true, false},
        {"Source-Han 2", true, false},
        {"微软雅黑, sans-serif", true, false},
        {"x; background-image:url(https://h/)", false, false},
        {"Arial;position:fixed", false, false},
        {"a/*x*/b", false, false},
        {"a\\3b", false, false},
        {"serif}", false, false},
        {"Noto\nSans", false, false},
        {"", false, false},
        {" , '' ", false, false},
        // Sizes.
        {"12px", true, true},
        {"1.5em", false, true},
        {".5REM", false, true},
        {"-2pt", true, true},
        {"1e2px", true, true},
        {"3Q", true, true},
        {"120%", false, true},
        {"0", true, true},
        {"0.0", false, true},
        {" 9px\t", true, true},
        {"large", true, true},
        {"XX-Small", true, true},
        {"smaller", true, true},
        {"0;position:fixed", false, false},
        {"12px;color:red", false, false},
        {"12", true, false},
        {"12 px", true, false},
        {"px", true, false},
        {"1.px", false, false},
        {"1e", true, false},
        {"12furlongs", true, false},
        {"%", false, false},
        {"calc(1px + 2em)", false, false},
        {"var(--x)", false, false},
        {"huge", true, false},
    };
    for (const CssCase& c : cases) {
        // The text is printed on a mismatch, as the cases have no names.
        EXPECT_EQ(is_font_family(c.text), c.font_family) << c.text;
        EXPECT_EQ(is_font_size(c.text), c.font_size) << c.text;
    }
}

}  // namespace
}  // namespace nivra::css_values
