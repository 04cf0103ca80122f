/*
 * Parses short markup and compares the nodes and error texts that come out with expected trees.
 * Most inputs sit in one table of cases, each run as its own test: the input is parsed, the
 * children of its single section are compared, then the errors. Expected nodes are written with
 * small tree helpers and bare catalogue ids. A separate test covers metadata, which lands in the
 * document and the section and not among the children.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parser_nivra/parser/nivra_parser.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;
using BuilderErrors = std::optional<std::vector<std::string>>;

// Gives the colour the type Value, so it can stand beside strings and numbers in one list of
// attributes.
Value color_value(ColorName name) {
    return ColorValue{name};
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores, as GoogleTest requires.
struct BuilderCase {
    const char* name;
    // A view that does not own its text: the cases point it at string literals, which last for the
    // whole run.
    std::string_view input;
    // The first section's children.
    NodeList children;
    // Absent, not an empty list, is what a parse without errors gives, so a case that leaves this
    // out demands that nothing was reported.
    BuilderErrors errors = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name in place of a
// dump of its bytes.
void PrintTo(const BuilderCase& c, std::ostream* os) {
    *os << c.name;
}

// Carries the parameter and no state, so the cases cannot affect one another.
class ElementBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(ElementBuilderTest, BuildsTheElements) {
    const BuilderCase& c = GetParam();
    const ParsedContent content = NivraParser(false, CommentMode::Keep).parse_str(c.input);
    // Fatal, because the next line reads the first section. An input for this table must therefore
    // not open a second section.
    ASSERT_EQ(content.children.size(), 1u);
    EXPECT_EQ(children_of(content.children[0]), c.children);
    // The whole list is compared, so the order of the errors counts as well as their wording.
    EXPECT_EQ(content.errors, c.errors);
}

// An empty list of one entry, as the end of the input closes a list opened last.
Node empty_bullet(Values attributes) {
    // Block 2 is the bullet list and 3 its entry; the style and any further words sit on the list,
    // not on the entry.
    return block(2, {block(3, {})}, std::move(attributes));
}

// An element that cannot be built stays as an invalid property with its words and is closed by a
// terminator, even when the input ends first. Errors about a bad value use the canonical name, the
// others the written one: "<colour grey>" reports 'color' => 'grey', then 'colour' as missing and
// invalid. A line end finishes a list entry or table row, and the closing terminator still opens
// what follows. So "<table>a\n<>" gives a row with "a" and an empty row. Inside a column the line
// end is kept as a line break, so "a\nb" stays in one entry.
const BuilderCase kElementCases[] = {
    // Attributes by definition.
    {"colour_with_unknown_colour_gives_three_errors",
     "<colour grey>x<>",
     {invalid_property("colour", Values{invalid_value("grey")}), text("x"), terminator()},
     BuilderErrors{{"Line 1: Invalid attribute: 'color' => 'grey'.",
                    "Line 1: Missing attribute: 'colour'.", "Line 1: Invalid element: 'colour'."}}},
    {"colour_without_word",
     "<color>",
     {invalid_property("color"), terminator()},
     BuilderErrors{{"Line 1: Missing attribute: 'color'.", "Line 1: Invalid element: 'color'."}}},
    {"colour_with_word",
     "<fg red>x<>",
     {property(21, Values{color_value(ColorName::Red)}), text("x"), terminator()}},
    {"colour_name_ignores_further_words",
     "<Red x y>a<>",
     {property(21, Values{color_value(ColorName::Red)}), text("a"), terminator()}},
    {"hex_colour_name",
     "<#ABC>a<>",
     {property(21, Values{Value::custom_color("abc")}), text("a"), terminator()}},
    {"unknown_name_keeps_its_capitals",
     "<Foo a>",
     {invalid_property("Foo", Values{str("a")}), terminator()},
     BuilderErrors{{"Line 1: Invalid element: 'Foo'."}}},
    {"image_without_path",
     "<image>",
     {invalid_property("image"), terminator()},
     BuilderErrors{{"Line 1: Invalid element: 'image'."}}},
    {"image_with_web_address_is_a_file_path",
     "<image https://x/y.png>",
     {Content{Image{Source{source::File{"https://x/y.png"}}}}}},
    {"opening_cut_off_by_the_end",
     "<link a b",
     {invalid_property("link", Values{str("a"), str("b")}), terminator()},
     BuilderErrors{{"Line 1: Invalid element: 'link'."}}},
    {"opening_cut_off_after_a_blank",
     "<in-2 ",
     {invalid_property("in-2", Values{std::int64_t{2}}), terminator()},
     BuilderErrors{{"Line 1: Invalid element: 'in-2'."}}},
    {"bullet_style_then_text",
     "<bullet I 3>",
     {empty_bullet(Values{BulletStyle::UpperRoman, str("3")})}},
    {"bullet_with_unknown_style",
     "<bullet Y>",
     {empty_bullet(Values{invalid_value("Y")})},
     BuilderErrors{{"Line 1: Invalid attribute: 'bullet' => 'Y'."}}},
    {"every_table_word_is_read",
     "<table grid red dotted>",
     {block(7, {block(8, {block(9, {})})},
            Values{str("grid"), color_value(ColorName::Red), invalid_value("dotted")})},
     BuilderErrors{{"Line 1: Invalid attribute: 'table' => 'dotted'."}}},
    {"card_keeps_its_first_colour",
     "<card red blue>x<>",
     {block(4, {text("x")}, Values{color_value(ColorName::Red)})}},
    {"indent_level", "<in-3 9>x<>", {block(6, {text("x")}, Values{std::int64_t{3}})}},
    {"bold_takes_no_word",
     "<bold x>a<>",
     {property(0), text("a"), terminator()},
     BuilderErrors{{"Line 1: Unexpected attribute: 'bold' => 'x'."}}},
    {"link_without_word_needs_content",
     "<link>a<>",
     {property(28, std::nullopt, true), text("a"), terminator()}},
    {"link_with_words",
     "<l x y>a<>",
     {property(28, Values{str("x"), str("y")}, false), text("a"), terminator()}},
    {"check_boxes",
     "<check><x yes><checkbox Off>",
     {Content{Check{false}}, Content{Check{true}}, Content{Check{false}}}},
    {"check_with_unknown_word",
     "<check maybe>",
     {Content{Check{false}}},
     BuilderErrors{{"Line 1: Invalid element: 'check'."}}},
    {"divider_reports_every_word",
     "<divider a b>",
     {Content{DividerLine{}}},
     BuilderErrors{{"Line 1: Unexpected attribute: 'divider-line' => 'a'.",
                    "Line 1: Unexpected attribute: 'divider-line' => 'b'."}}},
    {"raw_and_table_elements_report_every_word",
     "<Html_Block a><><meta b><><col c><>x<| d>",
     {invalid_property("col"), terminator(), text("x"), invalid_property("|"), terminator()},
     BuilderErrors{{"Line 1: Unexpected attribute: 'Html_Block' => 'a'.",
                    "Line 1: Unexpected attribute: 'metadata' => 'b'.",
                    "Line 1: Unexpected attribute: 'entry-block' => 'c'.",
                    "Line 1: Invalid element: 'col'.",
                    "Line 1: Unexpected attribute: 'entry-separator' => 'd'.",
                    "Line 1: Invalid element: '|'."}}},
    {"errors_carry_their_line",
     "a\n\n<bold x>",
     {text("a"), line_break(), line_break(), property(0), terminator()},
     BuilderErrors{{"Line 3: Unexpected attribute: 'bold' => 'x'."}}},
    // Lists.
    {"list_lines_are_entries",
     "<bullet>\na\n<>",
     {block(2, {block(3, {}), block(3, {text("a")}), block(3, {})})}},
    {"list_on_one_line", "<bullet>a<>", {block(2, {block(3, {text("a")})})}},
    {"list_tagline_is_text",
     "<bullet>\n@ a<>",
     {block(2, {block(3, {}), block(3, {text("@"), text("a")})})}},
    {"element_in_a_list_opens_an_entry",
     "<bullet><b>x<>\n<>",
     {block(2, {block(3, {property(0), text("x"), terminator()}), block(3, {})})}},
    {"nested_list",
     "<bullet>a\n<bullet>b<><>",
     {block(2, {block(3, {text("a")}), block(3, {block(2, {block(3, {text("b")})})})})}},
    // Tables.
    {"table_rows_and_separators",
     "<table>a<|>b\n<|>c<>",
     {block(7, {block(8, {block(9, {text("a")}), block(9, {text("b")})}),
                block(8, {block(9, {}), block(9, {text("c")})})})}},
    {"empty_table_line_is_one_empty_entry",
     "<table>a\n\nb<>",
     {block(7, {block(8, {block(9, {text("a")})}), block(8, {block(9, {})}),
                block(8, {block(9, {text("b")})})})}},
    {"tagline_in_a_table",
     "<table>a\n@ w<>",
     {block(7, {block(8, {block(9, {text("a")})}), block(8, {block(9, {text("@"), text("w")})})})}},
    {"columns_hold_entries",
     "<table><col>a\nb<><col>c<>\nd<>",
     {block(7, {block(8, {block(9, {text("a"), line_break(), text("b")}), block(9, {text("c")})}),
                block(8, {block(9, {text("d")})})})}},
    {"column_after_text_ends_the_entry",
     "<table>a<col>b<><>",
     {block(7, {block(8, {block(9, {text("a")}), block(9, {text("b")})})})}},
    {"property_in_a_table_entry",
     "<table><b>a<>b<>",
     {block(7, {block(8, {block(9, {property(0), text("a"), terminator(), text("b")})})})}},
    {"block_in_a_table_entry",
     "<table><card>a<><>",
     {block(7, {block(8, {block(9, {block(4, {text("a")})})})})}},
    {"table_heading_keeps_its_words",
     "<table><h inv>h<|>i<>\nx<>",
     {block(7, {block(10, {block(11, {block(12, {text("h")}), block(12, {text("i")})})},
                      Values{str("inverse")}),
                block(8, {block(9, {text("x")})})})}},
    {"terminator_after_a_line_end_adds_an_empty_row",
     "<table>a\n<>",
     {block(7, {block(8, {block(9, {text("a")})}), block(8, {block(9, {})})})}},
    {"table_ended_by_the_input",
     "<table>a<|>b",
     {block(7, {block(8, {block(9, {text("a")}), block(9, {text("b")})})})}},
};

// The case name replaces the running number, giving names such as
// Elements/ElementBuilderTest.BuildsTheElements/list_on_one_line, so one case can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Elements, ElementBuilderTest, ::testing::ValuesIn(kElementCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(MetadataBuilder, FirstBlockGoesToTheDocumentLaterOnesToTheirSection) {
    // The first block fills the document's metadata. The second holds blanks and adds nothing, and
    // the third, coming after text, goes to the section. The line ends after the first block and
    // before the third differ: the former leaves no node, the latter stays as the line break after
    // "x".
    const ParsedContent content =
        NivraParser(false, CommentMode::Keep)
            .parse_str("<meta>Title: T<>\n<meta>  <>x\n<meta>a: 1\nb 2<>");
    // The key is stored in lower case: "Title" is read back as "title".
    EXPECT_EQ(content.metadata, metadata({{"title", "T"}}));
    // The line "b 2" has no colon and still splits into key and value at the blank.
    EXPECT_EQ(content.children, NodeList{section(0, {text("x"), line_break()}, 0, std::nullopt,
                                                 metadata({{"a", "1"}, {"b", "2"}}))});
    EXPECT_EQ(content.errors, std::nullopt);
}

}  // namespace
}  // namespace nivra
