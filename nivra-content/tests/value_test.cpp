/*
 * Pins down the text forms of values, the deep copying and debug output of the node model, and how
 * a section takes its level and name from its children. Most tests run a table of named cases
 * through one loop and stream the case name into each failure. The tests share no state: each
 * builds its own values or trees, partly with the `tree` builders, and compares the result with
 * literal text.
 */
#include "content/data/types/value.h"

#include <gtest/gtest.h>

#include <limits>

#include "content/data/types.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

// One value with both of its text forms. They differ only for a custom colour, which is stored
// without "#": "ff8800" gives "#ff8800" as text and "ff8800" raw. A named colour such as
// `MidCyanBlue` has the "#" in its name, so both forms show it.
struct TextCase {
    const char* name;
    Value value;
    std::string text;
    std::string raw_text;
};

TEST(Value, TextForms) {
    // In the link case ":?" separates document and section, so the same pair inside the section
    // name "a:?b" is escaped as "a\:?b". The smallest integer has no positive counterpart in 64
    // bits, so a conversion that negated it first would overflow.
    const TextCase cases[] = {
        {"true", Value{true}, "true", "true"},
        {"false", Value{false}, "false", "false"},
        {"bullet none", Value{BulletStyle::None}, "none", "none"},
        {"bullet leading zero", Value{BulletStyle::DecimalLeadingZero}, "decimal-leading-zero",
         "decimal-leading-zero"},
        {"named colour", Value{ColorName::Red}, "red", "red"},
        {"mid colour", Value{ColorName::MidCyanBlue}, "#0080FF", "#0080FF"},
        {"custom colour", Value::custom_color("ff8800"), "#ff8800", "ff8800"},
        {"link", Value{DocumentLink{"notes.nivra", "a:?b", std::nullopt}}, "notes.nivra:?a\\:?b",
         "notes.nivra:?a\\:?b"},
        {"integer", Value{std::int64_t{-42}}, "-42", "-42"},
        {"smallest integer", Value{std::numeric_limits<std::int64_t>::min()},
         "-9223372036854775808", "-9223372036854775808"},
        {"string kept", Value::string(" a "), " a ", " a "},
        {"string from view", Value::string_from_str(""), "", ""},
        {"invalid", Value::invalid("grey"), "grey", "grey"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.value.to_text(), c.text) << c.name;
        EXPECT_EQ(c.value.to_raw_text(), c.raw_text) << c.name;
    }
}

TEST(Value, NamesOfColoursAndStyles) {
    EXPECT_EQ(color_name::name(ColorName::MidYellowGreen), "#80FF00");
    EXPECT_EQ(color_name::name(ColorName::MidGreenCyan), "#00FF80");
    EXPECT_EQ(color_name::name(ColorName::MidCyanBlue), "#0080FF");
    EXPECT_EQ(color_name::name(ColorName::MidMagentaRed), "#FF0080");
    EXPECT_EQ(color_name::name(ColorName::AliceBlue), "aliceblue");
    EXPECT_EQ(color_name::name(ColorName::RebeccaPurple), "rebeccapurple");
    EXPECT_EQ(color_name::name(ColorName::Transparent), "transparent");
    // The number pins the enumerator's position; inserting a colour before it would shift the
    // value and fail here.
    EXPECT_EQ(static_cast<int>(ColorName::Transparent), 145);
    EXPECT_EQ(bullet_style::text(BulletStyle::Asterisk), "asterisk");
    EXPECT_EQ(bullet_style::text(BulletStyle::None), "none");
    EXPECT_EQ(static_cast<int>(BulletStyle::None), 13);
}

// Only the first attribute counts: with an invalid first value nothing is written, even though the
// valid "ok" follows, and an invalid second value does not disturb a valid first one.
TEST(Value, AppendFirstWritesOnlyAUsableFirstValue) {
    struct Case {
        const char* name;
        ElementAttributes attributes;
        std::string expected;
    };
    const Case cases[] = {
        {"absent", std::nullopt, ""},
        {"empty", std::vector<Value>{}, ""},
        {"invalid first", std::vector<Value>{Value::invalid("x"), Value::string("ok")}, ""},
        {"valid first", std::vector<Value>{Value::custom_color("abc"), Value::invalid("x")},
         "#abc"},
    };
    for (const Case& c : cases) {
        // Starting from ">" shows that the text is appended and that existing output is kept.
        std::string out = ">";
        Value::append_first(c.attributes, out);
        EXPECT_EQ(out, ">" + c.expected) << c.name;
    }
}

TEST(Model, CopiesAreDeep) {
    Node original = tree::block(block_id::card, {tree::text("a")});
    Node copy = original;
    // Changes the copy alone; if the two nodes shared their children, the original would also
    // count two.
    get<Container>(copy).add_child(tree::text("b"));
    EXPECT_EQ(get<Container>(original).children().size(), 1u);
    EXPECT_EQ(get<Container>(copy).children().size(), 2u);
    EXPECT_NE(original, copy);
    EXPECT_FALSE(get<Container>(copy).is_empty());
}

TEST(Model, DebugTextNamesVariantsAndFields) {
    Block block{block_id::bullet,
                std::vector<Value>{Value{BulletStyle::UpperRoman}, Value::string("3")},
                {tree::heading(1), tree::text("say \"hi\"\n"), tree::line_break(true),
                 tree::property(property_id::bold), tree::terminator()}};
    // The debug text escapes quotes and newlines within strings, and the C++ literal escapes them
    // once more. Ids print as numbers, here 2 for the bullet block and 0 for bold.
    EXPECT_EQ(fmt::format("{}", Node{Container{block}}),
              "Container(Block(Block { id: 2, attributes: Some([Bullet(UpperRoman), "
              "String(\"3\")]), children: [LineProperty(Heading(1)), Content(Text(\"say "
              "\\\"hi\\\"\\n\")), LineBreak(LineBreak { carriage_return: true }), "
              "Property(Element(PropertyElement { id: 0, attributes: None, needs_content: "
              "false })), PropertyTerminator] }))");
    EXPECT_EQ(fmt::format("{}", Value::custom_color("abc")), "Color(Value(\"abc\"))");
    EXPECT_EQ(fmt::format("{}", Value{ColorName::Red}), "Color(Name(Red))");
}

// A heading counts only as the first child. The name is gathered from the nodes after it up to the
// first line break on the same level, then trimmed: "Bold" and " title " give "Bold title", and
// "body" is left out. A break inside a container does not end the heading, hence "in\nside<b>". A
// blank heading still sets the level but clears the name.
TEST(Section, FinishTakesLevelAndNameFromALeadingHeading) {
    using namespace tree;
    struct Case {
        const char* name;
        NodeList children;
        std::uint8_t level;
        std::optional<std::string> title;
    };
    // Every section starts with level 9 and the name "previous", so an untouched one shows.
    const Case cases[] = {
        {"no children", {}, 9, "previous"},
        {"tagline first", {tagline(), text("tags"), line_break()}, 9, "previous"},
        {"heading second", {text("x"), heading(2), text("Title")}, 9, "previous"},
        {"blank heading", {heading(3), text("  \t "), line_break()}, 3, std::nullopt},
        {"property in heading",
         {heading(0), property(property_id::bold), text("Bold"), terminator(), text(" title "),
          line_break(), text("body")},
         0,
         "Bold title"},
        {"container and html in heading",
         {heading(1), block(block_id::block, {text("in"), line_break(), text("side")}), html("<b>"),
          line_break(), text("ignored")},
         1,
         "in\nside<b>"},
    };
    for (const Case& c : cases) {
        Section section;
        section.level = 9;
        section.name = "previous";
        section.children = c.children;
        section.finish();
        EXPECT_EQ(section.level, c.level) << c.name;
        EXPECT_EQ(section.name, c.title) << c.name;
    }
}

}  // namespace
}  // namespace nivra
