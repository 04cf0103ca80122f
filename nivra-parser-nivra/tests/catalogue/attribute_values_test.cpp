/*
 * Tests the keyword tables and the attribute readers built on them. Most cases pair a text with
 * the `Value` it should give and run through `expect_reads`, which calls `read_value` with the
 * shared tables; checks, definitions and hex colors call their own functions. Rejected text is
 * expected back unchanged, including its capitals, blanks and odd bytes.
 */
#include "parser_nivra/values/attribute_values.h"

#include <gtest/gtest.h>

#include <limits>

#include "content/data/types/element_ids.h"
#include "shared/utils/strings.h"
#include "testing/content/print.h"

namespace nivra {
namespace {

const KeywordTables& tables() {
    return KeywordTables::shared();
}

Value invalid(std::string text) {
    return Value::invalid(std::move(text));
}

// Since a repeated key overwrites the earlier entry, an accidental duplicate shows up here as a
// size that is too small. Adding a spelling means changing the number: checks, for example, are
// the 14 booleans plus 2.
TEST(KeywordTables, Sizes) {
    const KeywordTables built = KeywordTables::create();
    EXPECT_EQ(built.booleans.size(), 14u);
    EXPECT_EQ(built.list_styles.size(), 51u);
    EXPECT_EQ(built.check_values.size(), 16u);
    EXPECT_EQ(built.colors.size(), 432u);
    EXPECT_EQ(built.inverse_aliases.size(), 10u);
    EXPECT_EQ(built.table_layouts.size(), 34u);
    // Two calls must give the same object, not equal copies.
    EXPECT_EQ(&KeywordTables::shared(), &KeywordTables::shared());
}

// A key with a capital cannot be reached through a lower-cased lookup. The three allowed here work
// because `read_bullet` tries a single byte as written first.
TEST(KeywordTables, KeysAreLowerCaseExceptTheCapitalListStyles) {
    std::vector<std::string> capital_keys;
    // The lambda is generic because the maps hold different value types.
    const auto check = [&](const auto& map) {
        for (const auto& entry : map) {
            if (strings::to_lower(entry.first) != entry.first) {
                capital_keys.push_back(entry.first);
            }
        }
    };
    const KeywordTables& t = tables();
    check(t.booleans);
    check(t.list_styles);
    check(t.check_values);
    check(t.colors);
    check(t.inverse_aliases);
    check(t.table_layouts);
    // Sorting makes the comparison independent of the order in which the maps are walked.
    std::sort(capital_keys.begin(), capital_keys.end());
    EXPECT_EQ(capital_keys, (std::vector<std::string>{"A", "I", "R"}));
}

struct ReadCase {
    std::string text;
    Value expected;
};

// `read_value` returns an optional, so comparing it with a plain `Value` also fails when nothing
// is returned. The message names the kind and the text, as a failure in the loop would otherwise
// not show which case it was.
void expect_reads(const std::vector<ReadCase>& cases, ValueKind kind) {
    for (const ReadCase& c : cases) {
        EXPECT_EQ(read_value(tables(), kind, c.text), c.expected)
            << to_string(kind) << " \"" << c.text << "\"";
    }
}

// Covers the joiners, a swapped mid color and hex digits whose case is kept. "#12345" has a wrong
// length and "#g00000" a wrong digit. The lone byte in "red\xF0" is not valid UTF-8, and it must
// still come back untouched in the `Invalid`.
TEST(AttributeValues, Colors) {
    expect_reads(
        {
            {"Red", Value{ColorName::Red}},
            {"RED", Value{ColorName::Red}},
            {"Dark Slate Gray", Value{ColorName::DarkSlateGray}},
            {"dark-slate-gray", Value{ColorName::DarkSlateGray}},
            {"dark_slate_gray", Value{ColorName::DarkSlateGray}},
            {"darkslategray", Value{ColorName::DarkSlateGray}},
            {"mid red magenta", Value{ColorName::MidMagentaRed}},
            {"grey", invalid("grey")},
            {"#ABC", Value::custom_color("ABC")},
            {"#abcd", Value::custom_color("abcd")},
            {"#A1B2C3", Value::custom_color("A1B2C3")},
            {"#a1b2c3d4", Value::custom_color("a1b2c3d4")},
            {"#12345", invalid("#12345")},
            {"#g00000", invalid("#g00000")},
            {"red\xF0", invalid("red\xF0")},
            {"", invalid("")},
        },
        ValueKind::Color);
}

// Keywords are lower-cased in a buffer when short and ASCII, by ICU otherwise; both must find
// what the other would, and an unknown text stays as written.
TEST(AttributeValues, KeywordsLowerCasedEitherWay) {
    // 33 bytes is one more than the buffer of `LowerCased` holds, so this text takes the ICU path;
    // the 32 bytes of the next one just fit.
    const std::string long_text(33, 'R');
    const std::string buffer_long_text(32, 'R');
    expect_reads(
        {
            {"Light-Goldenrod-YELLOW", Value{ColorName::LightGoldenrodYellow}},
            // The Kelvin sign lower-cases to "k".
            {"Blac\u212A", Value{ColorName::Black}},
            {"R\u00C9D", invalid("R\u00C9D")},
            {buffer_long_text, invalid(buffer_long_text)},
            {long_text, invalid(long_text)},
        },
        ValueKind::Color);
    // The last case misses the keywords and is found among the colors, so both lookups of this
    // kind have to lower-case the Kelvin sign. In the second case it becomes a "k", and
    // "inverse-colork" is no keyword.
    expect_reads(
        {
            {"Inverse_Colours", Value::string("inverse")},
            {"INVERSE-COLOR\u212A", invalid("INVERSE-COLOR\u212A")},
            {"Blac\u212A", Value{ColorName::Black}},
        },
        ValueKind::InverseOrColor);
    expect_reads(
        {
            {"TRUE", Value{true}},
            {"\u212A", invalid("\u212A")},
        },
        ValueKind::Boolean);
}

// Both ends of the 64-bit range are read, and one above the maximum is invalid instead of wrapping
// or being clamped. Blanks are not trimmed, and a digit outside ASCII does not count as a digit.
TEST(AttributeValues, Integers) {
    expect_reads(
        {
            {"+5", Value{std::int64_t{5}}},
            {"-0", Value{std::int64_t{0}}},
            {"007", Value{std::int64_t{7}}},
            {"-9223372036854775808", Value{std::numeric_limits<std::int64_t>::min()}},
            {"9223372036854775807", Value{std::numeric_limits<std::int64_t>::max()}},
            {" 5", invalid(" 5")},
            {"5 ", invalid("5 ")},
            {"5.0", invalid("5.0")},
            {"+", invalid("+")},
            {"-", invalid("-")},
            {"+-5", invalid("+-5")},
            {"++5", invalid("++5")},
            {"", invalid("")},
            {"9223372036854775808", invalid("9223372036854775808")},
            {"٣", invalid("٣")},
        },
        ValueKind::Integer);
}

// "A" and "a" must stay apart, while longer names ignore case. "01" and the symbols take more than
// one byte, so they skip the exact lookup and are found by the lower-cased one. "X" is a true
// value for a check but no bullet.
TEST(AttributeValues, Bullets) {
    using enum BulletStyle;
    expect_reads(
        {
            {"A", Value{UpperAlpha}},
            {"a", Value{LowerAlpha}},
            {"I", Value{UpperRoman}},
            {"i", Value{LowerRoman}},
            {"R", Value{UpperRoman}},
            {"1", Value{Decimal}},
            {"01", Value{DecimalLeadingZero}},
            {"Upper-Roman", Value{UpperRoman}},
            {"Lower Greek", Value{LowerGreek}},
            {"\u237A", Value{LowerGreek}},
            {"\u25A1", Value{Square}},
            {"NONE", Value{None}},
            {"X", invalid("X")},
            {"", invalid("")},
        },
        ValueKind::Bullet);
}

// Each kind consults its own keywords before the colors: "inverse" is unknown as a layout and
// "grid" is unknown as an inverse value, though colors are accepted by both.
TEST(AttributeValues, LayoutsInverseAndBooleans) {
    expect_reads(
        {
            {"Grid-Outlined", Value::string("grid")},
            {"stripes", Value::string("striped")},
            {"col-outline", Value::string("column")},
            {"outline", Value::string("outlined")},
            {"navy", Value{ColorName::Navy}},
            {"#fff", Value::custom_color("fff")},
            {"dotted", invalid("dotted")},
            {"inverse", invalid("inverse")},
        },
        ValueKind::LayoutOrColor);
    expect_reads(
        {
            {"INV", Value::string("inverse")},
            {"invert_colours", Value::string("inverse")},
            {"teal", Value{ColorName::Teal}},
            {"grid", invalid("grid")},
        },
        ValueKind::InverseOrColor);
    expect_reads(
        {
            {"YES", Value{true}},
            {"-", Value{false}},
            {"checked", invalid("checked")},
        },
        ValueKind::Boolean);
}

// Strings are never invalid and keep their blanks and case. In the link the first ":?" divides the
// two parts, while the one after the backslash stays in the second part and loses the backslash.
TEST(AttributeValues, StringsAndLinks) {
    expect_reads(
        {
            {"", Value::string("")},
            {" a ", Value::string(" a ")},
            {"RED", Value::string("RED")},
        },
        ValueKind::String);
    expect_reads(
        {
            {"notes:?a\\:?b", Value{DocumentLink{"notes", "a:?b", std::nullopt}}},
            {"", Value{DocumentLink{}}},
        },
        ValueKind::DocLink);
}

// Checks have no `ValueKind` of their own, so `read_check` is called directly and not through
// `expect_reads`.
TEST(AttributeValues, Checks) {
    const ReadCase cases[] = {
        {"Yes", Value{true}},        {"X", Value{true}},  {"checked", Value{true}},
        {"CHECK", Value{true}},      {"-", Value{false}}, {"Off", Value{false}},
        {"maybe", invalid("maybe")}, {"", invalid("")},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(read_check(tables(), c.text), c.expected) << c.text;
    }
}

// `expected` is an optional to keep two outcomes apart: bold and table rows take no attribute and
// give no value even for "x", while "three" for an indent gives a value that is `Invalid`.
TEST(AttributeValues, ReadAttributeFollowsTheDefinition) {
    struct Case {
        const ElementDefinition* definition;
        std::string text;
        std::optional<Value> expected;
    };
    const Case cases[] = {
        {property_definition(property_id::bold), "x", std::nullopt},
        {block_definition(block_id::table_row), "x", std::nullopt},
        {block_definition(block_id::indent), "3", Value{std::int64_t{3}}},
        {block_definition(block_id::indent), "three", invalid("three")},
        {property_definition(property_id::link), "https://h", Value::string("https://h")},
        {property_definition(property_id::color), "Navy", Value{ColorName::Navy}},
        {block_definition(block_id::bullet), "i", Value{BulletStyle::LowerRoman}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_attribute(tables(), *c.definition, c.text), c.expected)
            << c.definition->name << " \"" << c.text << "\"";
    }
}

// The accepted texts cover the four lengths in both cases.
TEST(AttributeValues, IsHexColor) {
    for (const char* text : {"#abc", "#ABCD", "#a1b2c3", "#A1B2C3D4"}) {
        EXPECT_TRUE(is_hex_color(text)) << text;
    }
    // The lengths 0, 2, 5, 7 and 9 lie around the accepted ones. The last three texts have the
    // right length, so they fail on a character: a letter past "f", a blank and a byte outside
    // ASCII.
    for (const char* text :
         {"", "#", "#ab", "#abcde", "#abcdefa", "#abcdef123", "abc", "#ggg", "# ab", "#ab\xF0"}) {
        EXPECT_FALSE(is_hex_color(text)) << text;
    }
}

}  // namespace
}  // namespace nivra
