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

// A list item holding one text.
Node entry(std::string text) {
    return blk(block_id::bullet_entry, {txt(std::move(text))});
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
        // Lists and quotes nested in one another, below the cap on open blocks: built as
        // they always were, the reopened copies of the outer lists included.
        MarkdownCase{"ListInQuote",
                     "> - a\n>   - b",
                     {sec0({blk(block_id::block_quote,
                                {blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("a")})}),
                                 blk(block_id::indent, {blk(block_id::bullet, {entry("b")})},
                                     attrs({integer(2)}))})})}},
        MarkdownCase{"QuoteInItem",
                     "- a\n  > q",
                     {sec0({blk(block_id::bullet,
                                {blk(block_id::bullet_entry,
                                     {txt("a"), blk(block_id::block_quote, {txt("q")})})})})}},
        MarkdownCase{"ListInQuoteInItem",
                     "- a\n  > - b",
                     {sec0({blk(block_id::bullet,
                                {blk(block_id::bullet_entry,
                                     {txt("a"), blk(block_id::block_quote,
                                                    {blk(block_id::indent,
                                                         {blk(block_id::bullet, {entry("b")})},
                                                         attrs({integer(2)}))})})})})}},
        MarkdownCase{
            "ThreeOrderedLevelsThenOuterItem",
            "1. a\n   1. b\n      1. c\n2. d",
            {sec0({blk(block_id::bullet, {entry("a")}, attrs({decimal()})),
                   blk(block_id::indent, {blk(block_id::bullet, {entry("b")}, attrs({decimal()}))},
                       attrs({integer(2)})),
                   blk(block_id::indent,
                       {blk(block_id::indent,
                            {blk(block_id::bullet, {entry("c")}, attrs({decimal()}))},
                            attrs({integer(2)}))},
                       attrs({integer(2)})),
                   blk(block_id::bullet, {entry("d")}, attrs({decimal(), integer(2)}))})}},
        MarkdownCase{"OuterListContinues",
                     "- a\n  - b\n- c",
                     {sec0({blk(block_id::bullet, {entry("a")}),
                            blk(block_id::indent, {blk(block_id::bullet, {entry("b")})},
                                attrs({integer(2)})),
                            blk(block_id::bullet, {entry("c")})})}},
        MarkdownCase{"LazyLineInNestedQuote",
                     "> > a\n> b",
                     {sec0({blk(block_id::block_quote,
                                {blk(block_id::block_quote, {txt("a"), txt(" "), txt("b")})})})}},
        MarkdownCase{"LooseItem",
                     "- a\n\n  b\n- c",
                     {sec0({blk(block_id::bullet,
                                {blk(block_id::bullet_entry, {txt("a"), br(), br(), txt("b")}),
                                 entry("c")})})}},
        MarkdownCase{
            "TextAfterNestedList",
            "- a\n  - b\n\n  c\n- d",
            {sec0({blk(block_id::bullet, {blk(block_id::bullet_entry, {txt("a"), br(), br()})}),
                   blk(block_id::indent, {blk(block_id::bullet, {entry("b")})},
                       attrs({integer(2)})),
                   txt("c"), br(), br(), blk(block_id::bullet, {entry("d")})})}},
        MarkdownCase{
            "OrderedListInQuoteContinues",
            "> 1. a\n>    - b\n> 2. c\n\nafter",
            {sec0({blk(block_id::block_quote,
                       {blk(block_id::bullet, {entry("a")}, attrs({decimal()})),
                        blk(block_id::indent, {blk(block_id::bullet, {entry("b")})},
                            attrs({integer(2)})),
                        blk(block_id::bullet, {entry("c")}, attrs({decimal(), integer(2)}))}),
                   br(), br(), txt("after")})}},
        MarkdownCase{
            "QuotedListReopensEveryOpenList",
            "- a\n  > - b\n  >   - c\n  > - d",
            {sec0({blk(block_id::bullet,
                       {blk(block_id::bullet_entry,
                            {txt("a"),
                             blk(block_id::block_quote,
                                 {blk(block_id::indent, {blk(block_id::bullet, {entry("b")})},
                                      attrs({integer(2)})),
                                  blk(block_id::indent,
                                      {blk(block_id::indent, {blk(block_id::bullet, {entry("c")})},
                                           attrs({integer(2)}))},
                                      attrs({integer(2)})),
                                  blk(block_id::bullet,
                                      {blk(block_id::indent, {blk(block_id::bullet, {entry("d")})},
                                           attrs({integer(2)}))})})})})})}},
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
    // The texts of the input, each of which the flattened tree still holds.
    std::size_t texts;
};

class MarkdownDeepNestingTest : public ::testing::TestWithParam<DeepCase> {};

// The section, the blocks the harness may hold open, the one block a list or item start adds
// on top, and the table, head, row and cell that need no room of their own.
constexpr std::size_t max_depth = 1 + Harness::max_open + 1 + 4;

TEST_P(MarkdownDeepNestingTest, IsFlattenedWithOneError) {
    const ParsedContent content = MarkdownParser::convert(GetParam().input);
    EXPECT_EQ(content.errors, std::vector<std::string>{nesting_error});
    EXPECT_LE(depth_of(content.children), max_depth);
    EXPECT_EQ(Node::collect_texts(content.children).size(), GetParam().texts);
}

// Lists in quotes in lists, line after line: every nested list reopens the lists it
// interrupted, so without the cap on open blocks each line would double the tree's depth.
INSTANTIATE_TEST_SUITE_P(
    Safety, MarkdownDeepNestingTest,
    ::testing::Values(DeepCase{"Quotes", repeat("> ", 100000) + "x", 1},
                      DeepCase{"Bullets", repeat("- ", 100000) + "x", 1},
                      DeepCase{"Numbers", repeat("1. ", 100000) + "x", 1},
                      DeepCase{"QuotedItems", repeat("> - ", 50000) + "x", 1},
                      DeepCase{"ListQuoteList18", repeat("- > - x\n", 18), 18},
                      DeepCase{"ListQuoteList100", repeat("- > - x\n", 100), 100},
                      DeepCase{"ListQuoteList10000", repeat("- > - x\n", 10000), 10000},
                      DeepCase{"QuotedNumbers18", repeat(">0. >-\n", 18), 0},
                      DeepCase{"QuotedNumbers100", repeat(">0. >-\n", 100), 0},
                      DeepCase{"QuotedNumbers10000", repeat(">0. >-\n", 10000), 0},
                      DeepCase{"QuotedNumbersClosed", repeat(">0. >-\n", 15) + ">0.", 0},
                      DeepCase{"QuoteNumberQuote18", repeat("> 1. > - x\n", 18), 18},
                      DeepCase{"QuoteNumberQuote100", repeat("> 1. > - x\n", 100), 100},
                      DeepCase{"QuoteNumberQuote10000", repeat("> 1. > - x\n", 10000), 10000},
                      DeepCase{"TableInFullList",
                               repeat("- > - x\n", 300) + "- > - | a |\n  >   |---|\n  >   | b |\n",
                               302}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nivra
