#include "parser_markdown/parser.h"
#include "parser_markdown/types/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markdown_test_support.h"

namespace nivra {
namespace {

using namespace md;

const std::string nesting_error =
    "Nesting depth exceeded 256 levels; deeper content was flattened.";

struct MarkdownCase {
    const char* name;
    friend void PrintTo(const MarkdownCase& c, std::ostream* os) { *os << c.name; }
    std::string input;
    std::vector<Node> children;
    std::vector<std::uint64_t> starts = {0};
    std::optional<std::vector<std::string>> errors = std::nullopt;
};

class MarkdownImportTest : public ::testing::TestWithParam<MarkdownCase> {};

TEST_P(MarkdownImportTest, BuildsTheTree) {
    const MarkdownCase& c = GetParam();
    ParsedContent expected;
    expected.children = c.children;
    expected.errors = c.errors;
    expected.offsets = SectionOffsets{.section_starts = c.starts, .hidden_spans = {}};

    EXPECT_EQ(MarkdownParser::convert(c.input), expected);
}

// 300 nested quotes around "x": 256 are built, the innermost holding the paragraph.
Node nested_quotes(int depth) {
    Node node = blk(block_id::block_quote, {txt("x")});
    for (int i = 1; i < depth; ++i) {
        node = blk(block_id::block_quote, {std::move(node)});
    }
    return node;
}

std::string repeat(std::string_view part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Import, MarkdownImportTest,
    ::testing::Values(
        // Sections and headings.
        MarkdownCase{"TextBeforeFirstHeading",
                     "Intro\n\n# H",
                     {sec0({txt("Intro"), br(), br()}), sec(1, 0, "H", {heading(0), txt("H")})},
                     {0, 7}},
        MarkdownCase{"HeadingThenParagraph",
                     "# Title\n\nPara",
                     {sec(0, 0, "Title", {heading(0), txt("Title"), br(), br(), txt("Para")})}},
        MarkdownCase{"ClosedSectionKeepsOwedBreaks",
                     "# A\ntext\n## B\n",
                     {sec(0, 0, "A", {heading(0), txt("A"), br(), br(), txt("text"), br(), br()}),
                      sec(1, 1, "B", {heading(1), txt("B")})},
                     {0, 9}},
        MarkdownCase{"LevelSixAndIds",
                     "# a\n###### b\n## c",
                     {sec(0, 0, "a", {heading(0), txt("a"), br(), br()}),
                      sec(1, 5, "b", {heading(5), txt("b"), br(), br()}),
                      sec(2, 1, "c", {heading(1), txt("c")})},
                     {0, 4, 13}},
        MarkdownCase{"HeadingInQuoteMakesNoSection",
                     "> # H\n> para",
                     {sec0({blk(block_id::block_quote, {heading(0), txt("H"), txt("para")})})}},
        MarkdownCase{
            "HeadingInItemMakesNoSection",
            "- # H",
            {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry, {heading(0), txt("H")})})})}},
        MarkdownCase{"SetextHeadingJoinsItsLines",
                     "Title\nnext\n=====\n",
                     {sec(0, 0, "Title next", {heading(0), txt("Title"), txt(" "), txt("next")})}},
        MarkdownCase{"IndentedHeadingStartsAtItsLine",
                     "x\n\n   # T",
                     {sec0({txt("x"), br(), br()}), sec(1, 0, "T", {heading(0), txt("T")})},
                     {0, 3}},
        // Line breaks.
        MarkdownCase{"HardBreak", "a  \nb", {sec0({txt("a"), br(), txt("b")})}},
        MarkdownCase{
            "HardBreaksOweAtMostTwo", "a\\\n\\\n\\\nb", {sec0({txt("a"), br(), br(), txt("b")})}},
        MarkdownCase{"TwoParagraphs", "p1\n\n\n\np2", {sec0({txt("p1"), br(), br(), txt("p2")})}},
        MarkdownCase{"SoftBreakIsABlank", "a\r\nb", {sec0({txt("a"), txt(" "), txt("b")})}},
        // Inline elements.
        MarkdownCase{"Emphasis",
                     "*i* **b** ~~s~~",
                     {sec0({prop(property_id::italic), txt("i"), term(), txt(" "),
                            prop(property_id::bold), txt("b"), term(), txt(" "),
                            prop(property_id::strikethrough), txt("s"), term()})}},
        MarkdownCase{"PropertyStartDoesNotFlushBreaks",
                     "a  \n*b*",
                     {sec0({txt("a"), prop(property_id::italic), br(), txt("b"), term()})}},
        MarkdownCase{
            "InlineCode", "`c` x", {sec0({prop(property_id::code), txt("c"), term(), txt(" x")})}},
        MarkdownCase{
            "LinkDestinationIsDecoded", "[t](a%20b)", {sec0({link("a b"), txt("t"), term()})}},
        MarkdownCase{"ImageWithoutAltText", "![alt](i%20x.png)", {sec0({image("i x.png")})}},
        MarkdownCase{"FencedCode",
                     "```js\nl1\nl2\n```\n",
                     {sec0({blk(block_id::codebox, {txt("l1"), br(), txt("l2")})})}},
        MarkdownCase{"Rule", "---\n", {sec0({rule(), br()})}},
        // Lists.
        MarkdownCase{"CheckedTask",
                     "- [x] b",
                     {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry,
                                                       {check(true), txt("  "), txt("b")})})})}},
        MarkdownCase{
            "LooseTask",
            "- [ ] a\n\n- [x] b\n",
            {sec0({blk(block_id::bullet,
                       {blk(block_id::bullet_entry, {check(false), txt("  "), txt("a")}),
                        blk(block_id::bullet_entry, {check(true), txt("  "), txt("b")})})})}},
        MarkdownCase{"OrderedFromThree",
                     "3. a\n4. b",
                     {sec0({blk(block_id::bullet,
                                {blk(block_id::bullet_entry, {txt("a")}),
                                 blk(block_id::bullet_entry, {txt("b")})},
                                attrs({decimal(), integer(3)}))})}},
        MarkdownCase{"OrderedFromOne",
                     "1. a",
                     {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("a")})},
                                attrs({decimal()}))})}},
        MarkdownCase{"NestedInOrdered",
                     "1. a\n   - b\n2. c",
                     {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("a")})},
                                attrs({decimal()})),
                            blk(block_id::indent,
                                {blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("b")})})},
                                attrs({integer(2)})),
                            blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("c")})},
                                attrs({decimal(), integer(2)}))})}},
        MarkdownCase{
            "TwoLevelsDeep",
            "- a\n  - b\n    - c",
            {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("a")})}),
                   blk(block_id::indent,
                       {blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("b")})})},
                       attrs({integer(2)})),
                   blk(block_id::indent,
                       {blk(block_id::indent,
                            {blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("c")})})},
                            attrs({integer(2)}))},
                       attrs({integer(2)}))})}},
        // Tables.
        MarkdownCase{
            "Table",
            "| a | b |\n|---|---|\n| c | d |",
            {sec0({blk(block_id::table,
                       {blk(block_id::table_heading,
                            {blk(block_id::table_heading_row,
                                 {blk(block_id::table_heading_entry, {txt("a")}),
                                  blk(block_id::table_heading_entry, {txt("b")})})}),
                        blk(block_id::table_row, {blk(block_id::table_entry, {txt("c")}),
                                                  blk(block_id::table_entry, {txt("d")})})},
                       attrs({str("striped"), str("grid")}))})}},
        // Empty input.
        MarkdownCase{"Empty", "", {sec0({txt("")})}},
        MarkdownCase{"OnlyBlankLines", "\n\n  \n", {sec0({txt("")})}},
        // Nesting limit.
        MarkdownCase{"DeepQuotes",
                     repeat("> ", 300) + "x",
                     {sec0({nested_quotes(256)})},
                     {0},
                     std::vector<std::string>{nesting_error}},
        // What the reader is asked to leave alone, and how its tree becomes events.
        MarkdownCase{"TightListOwesNoBreaks",
                     "- a\n  - b",
                     {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("a")})}),
                            blk(block_id::indent,
                                {blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("b")})})},
                                attrs({integer(2)}))})}},
        MarkdownCase{"HtmlBlockLineByLine",
                     "<div>\nhi\n</div>\n",
                     {sec0({html("<div>\n"), html("hi\n"), html("</div>\n")})}},
        MarkdownCase{
            "InlineHtml", "a <b>x</b>", {sec0({txt("a "), html("<b>"), txt("x"), html("</b>")})}},
        MarkdownCase{"NoAutolink", "www.x.com", {sec0({txt("www.x.com")})}},
        MarkdownCase{"NoSmartPunctuation", "\"q\" -- a...", {sec0({txt("\"q\" -- a...")})}},
        // Bytes that are not UTF-8 become U+FFFD before the reader sees them; offsets count
        // the converted text.
        MarkdownCase{"LossyBytes",
                     "\xFF\xE2\x82\n\n# \xF0",
                     {sec0({txt("\xEF\xBF\xBD\xEF\xBF\xBD"), br(), br()}),
                      sec(1, 0, "\xEF\xBF\xBD", {heading(0), txt("\xEF\xBF\xBD")})},
                     {0, 8}}),
    [](const auto& info) { return info.param.name; });

TEST(MarkdownParser, ParseStrAndParseCharsAgree) {
    const std::string text = "# T\n\n- a\n- b\n\n| x |\n|---|\n| y |\n";
    const MarkdownParser parser;
    EXPECT_EQ(parser.parse_str(text), parser.parse_chars(CharSource::from_str(text)));
    EXPECT_EQ(parser.parse_str(text), MarkdownParser::convert(text));
}

TEST(MarkdownParser, ParsesShareNothing) {
    const MarkdownParser parser;
    const ParsedContent deep = parser.parse_str(repeat("> ", 300) + "x\n\n# a\n# b");
    const ParsedContent plain = parser.parse_str("# c");
    ASSERT_TRUE(deep.errors.has_value());
    EXPECT_FALSE(plain.errors.has_value());
    EXPECT_EQ(plain.offsets->section_starts, (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(plain.children, (std::vector<Node>{sec(0, 0, "c", {heading(0), txt("c")})}));
}

// How deep the tree goes, without recursion into a result that might be deeper than the
// stack allows.
std::size_t depth_of(const std::vector<Node>& nodes) {
    std::size_t deepest = 0;
    std::vector<std::pair<const std::vector<Node>*, std::size_t>> pending{{&nodes, 1}};
    while (!pending.empty()) {
        auto [list, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const Node& node : *list) {
            if (const auto* container = std::get_if<Container>(&node)) {
                pending.emplace_back(&container->children(), depth + 1);
            }
        }
    }
    return deepest;
}

struct DeepCase {
    const char* name;
    friend void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }
    std::string input;
};

class MarkdownDeepNestingTest : public ::testing::TestWithParam<DeepCase> {};

TEST_P(MarkdownDeepNestingTest, IsFlattenedWithOneError) {
    const ParsedContent content = MarkdownParser::convert(GetParam().input);
    EXPECT_EQ(content.errors, std::vector<std::string>{nesting_error});
    EXPECT_LE(depth_of(content.children), 2 * Harness::max_open + 8);
    EXPECT_NE(Node::collect_texts(content.children), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Safety, MarkdownDeepNestingTest,
                         ::testing::Values(DeepCase{"Quotes", repeat("> ", 100000) + "x"},
                                           DeepCase{"Bullets", repeat("- ", 100000) + "x"},
                                           DeepCase{"Numbers", repeat("1. ", 100000) + "x"},
                                           DeepCase{"QuotedItems", repeat("> - ", 50000) + "x"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nivra
