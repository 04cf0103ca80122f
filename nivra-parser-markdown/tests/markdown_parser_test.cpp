/*
 * Pins down the tree, the section offsets and the errors that the markdown import produces. One
 * group of cases spells out the whole expected result for an input, built with the tree helpers,
 * and compares it with what convert returns. Two plain tests then check that the entry points
 * agree and that nothing carries over from one parse to the next on the same parser. The last
 * group feeds in nesting that exceeds the limit and checks the error, a bound on the depth and the
 * number of texts kept, without spelling out the flattened tree.
 */
#include "parser_markdown/parser.h"
#include "parser_markdown/types/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/content/print.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// A link to the destination, as the import writes it.
Node link(std::string destination) {
    // Expects the destination after percent-decoding: the source [t](a%20b) is matched by link("a
    // b"). The property is just the opening mark, so the linked text follows it as a sibling node
    // and a terminator closes it.
    return property(property_id::link, Values{str(std::move(destination))});
}

// Compared letter for letter as the sole element of the error list, both in DeepQuotes and in the
// deep nesting tests. A change to the wording or to the limit in the parser has to be repeated
// here.
const std::string nesting_error =
    "Nesting depth exceeded 256 levels; deeper content was flattened.";

// An aggregate filled by position: name, input, children, starts, errors. The last two have
// defaults that suit a document with one section and no error, so a case that needs errors must
// write the starts out as well, as DeepQuotes does with {0}.
struct MarkdownCase {
    // Also becomes the last part of the GoogleTest test name through the lambda at the end of the
    // instantiation, so it must be unique within the suite and made of letters, digits and
    // underscores.
    const char* name;
    // Found by argument-dependent lookup when GoogleTest prints the parameter. Without it the
    // parameter would be shown as a dump of its raw bytes.
    friend void PrintTo(const MarkdownCase& c, std::ostream* os) { *os << c.name; }
    std::string input;
    // The top level holds sections. Levels count from 0, so "# T" gives heading(0) and a section
    // of level 0, and "###### b" gives 5. A paragraph or heading owes two line breaks, which are
    // written once something follows: "p1\n\n\n\np2" has exactly two between its texts, however
    // many blank lines there are. Breaks still owed at the end of the document are dropped, but a
    // section closed by a later heading keeps them.
    NodeList children;
    // One byte offset for each section, in order. In "Intro\n\n# H" the heading's section starts
    // at 7, after five letters and two line feeds. An indented heading counts from the start of
    // its line, so "x\n\n   # T" gives 3 and not 6.
    std::vector<std::uint64_t> starts = {0};
    // Absent when the parse reports nothing. An absent list is not equal to a present but empty
    // one, so a parser that returned an empty list would fail these cases.
    std::optional<std::vector<std::string>> errors = std::nullopt;
};

// Holds no state: convert is called on the class itself, so a case needs nothing beyond its
// parameter.
class MarkdownImportTest : public ::testing::TestWithParam<MarkdownCase> {};

// Builds the complete result first and compares it in one step, so a wrong offset or an unexpected
// error fails a case even when its tree is right. On failure both sides are printed in full.
TEST_P(MarkdownImportTest, BuildsTheTree) {
    const MarkdownCase& c = GetParam();
    ParsedContent expected;
    expected.children = c.children;
    expected.errors = c.errors;
    // No case carries hidden spans of its own; the import is expected to report an empty list for
    // every input here.
    expected.offsets = SectionOffsets{.section_starts = c.starts, .hidden_spans = {}};

    EXPECT_EQ(MarkdownParser::convert(c.input), expected);
}

// A list item holding one text.
Node entry(std::string text) {
    // The tree:: prefix is needed because the parameter is also called text and hides the helper
    // of that name inside this function.
    return block(block_id::bullet_entry, {tree::text(std::move(text))});
}

// 300 nested quotes around "x": 256 are built, the innermost holding the paragraph.
Node nested_quotes(int depth) {
    // Works from the inside out. The innermost quote with its text exists before the loop, which
    // is why counting starts at 1: a depth of 3 runs the loop twice and gives a quote in a quote
    // in a quote. A depth of 1 or less gives a single quote.
    Node node = block(block_id::block_quote, {text("x")});
    for (int i = 1; i < depth; ++i) {
        // The old node is moved into the child list before the assignment takes place, so the
        // variable is refilled with the new outer quote and never read while moved from.
        node = block(block_id::block_quote, {std::move(node)});
    }
    return node;
}

// Joins count copies of part with nothing between them, so any blank or line feed must be in part
// itself: repeat("> ", 3) gives "> > > ". A count of zero or less gives an empty string.
std::string repeat(std::string_view part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

// The list cases rest on one rule: a nested list does not go inside the item it belongs to. For
// "1. a\n   - b\n2. c" the outer bullet block closes after a, the inner list follows in an indent
// block with the value 2, and the outer list is opened again for c. The reopened block carries the
// number 2 so that counting goes on. A list that starts at 1 has no number, just the Decimal
// style, while "3. a" carries 3. Deeper lists get one indent block per outer level, so c in
// TwoLevelsDeep sits inside two.
INSTANTIATE_TEST_SUITE_P(
    Import, MarkdownImportTest,
    ::testing::Values(
        // Sections and headings.
        MarkdownCase{"TextBeforeFirstHeading",
                     "Intro\n\n# H",
                     {section(0, {text("Intro"), line_break(), line_break()}),
                      section(1, {heading(0), text("H")}, 0, "H")},
                     {0, 7}},
        MarkdownCase{
            "HeadingThenParagraph",
            "# Title\n\nPara",
            {section(0, {heading(0), text("Title"), line_break(), line_break(), text("Para")}, 0,
                     "Title")}},
        MarkdownCase{"ClosedSectionKeepsOwedBreaks",
                     "# A\ntext\n## B\n",
                     {section(0,
                              {heading(0), text("A"), line_break(), line_break(), text("text"),
                               line_break(), line_break()},
                              0, "A"),
                      section(1, {heading(1), text("B")}, 1, "B")},
                     {0, 9}},
        MarkdownCase{"LevelSixAndIds",
                     "# a\n###### b\n## c",
                     {section(0, {heading(0), text("a"), line_break(), line_break()}, 0, "a"),
                      section(1, {heading(5), text("b"), line_break(), line_break()}, 5, "b"),
                      section(2, {heading(1), text("c")}, 1, "c")},
                     {0, 4, 13}},
        MarkdownCase{
            "HeadingInQuoteMakesNoSection",
            "> # H\n> para",
            {section(0, {block(block_id::block_quote, {heading(0), text("H"), text("para")})})}},
        MarkdownCase{"HeadingInItemMakesNoSection",
                     "- # H",
                     {section(0, {block(block_id::bullet, {block(block_id::bullet_entry,
                                                                 {heading(0), text("H")})})})}},
        MarkdownCase{
            "SetextHeadingJoinsItsLines",
            "Title\nnext\n=====\n",
            {section(0, {heading(0), text("Title"), text(" "), text("next")}, 0, "Title next")}},
        MarkdownCase{"IndentedHeadingStartsAtItsLine",
                     "x\n\n   # T",
                     {section(0, {text("x"), line_break(), line_break()}),
                      section(1, {heading(0), text("T")}, 0, "T")},
                     {0, 3}},
        // Line breaks.
        MarkdownCase{"HardBreak", "a  \nb", {section(0, {text("a"), line_break(), text("b")})}},
        MarkdownCase{"HardBreaksOweAtMostTwo",
                     "a\\\n\\\n\\\nb",
                     {section(0, {text("a"), line_break(), line_break(), text("b")})}},
        MarkdownCase{"TwoParagraphs",
                     "p1\n\n\n\np2",
                     {section(0, {text("p1"), line_break(), line_break(), text("p2")})}},
        MarkdownCase{
            "SoftBreakIsABlank", "a\r\nb", {section(0, {text("a"), text(" "), text("b")})}},
        // Inline elements.
        MarkdownCase{"Emphasis",
                     "*i* **b** ~~s~~",
                     {section(0, {property(property_id::italic), text("i"), terminator(), text(" "),
                                  property(property_id::bold), text("b"), terminator(), text(" "),
                                  property(property_id::strikethrough), text("s"), terminator()})}},
        MarkdownCase{"PropertyStartDoesNotFlushBreaks",
                     "a  \n*b*",
                     {section(0, {text("a"), property(property_id::italic), line_break(), text("b"),
                                  terminator()})}},
        MarkdownCase{
            "InlineCode",
            "`c` x",
            {section(0, {property(property_id::code), text("c"), terminator(), text(" x")})}},
        MarkdownCase{"LinkDestinationIsDecoded",
                     "[t](a%20b)",
                     {section(0, {link("a b"), text("t"), terminator()})}},
        MarkdownCase{"ImageWithoutAltText", "![alt](i%20x.png)", {section(0, {image("i x.png")})}},
        MarkdownCase{
            "FencedCode",
            "```js\nl1\nl2\n```\n",
            {section(0, {block(block_id::codebox, {text("l1"), line_break(), text("l2")})})}},
        MarkdownCase{"Rule", "---\n", {section(0, {divider(), line_break()})}},
        // Lists.
        MarkdownCase{
            "CheckedTask",
            "- [x] b",
            {section(0, {block(block_id::bullet, {block(block_id::bullet_entry,
                                                        {check(true), text("  "), text("b")})})})}},
        MarkdownCase{
            "LooseTask",
            "- [ ] a\n\n- [x] b\n",
            {section(0, {block(block_id::bullet, {block(block_id::bullet_entry,
                                                        {check(false), text("  "), text("a")}),
                                                  block(block_id::bullet_entry,
                                                        {check(true), text("  "), text("b")})})})}},
        MarkdownCase{"OrderedFromThree",
                     "3. a\n4. b",
                     {section(0, {block(block_id::bullet,
                                        {block(block_id::bullet_entry, {text("a")}),
                                         block(block_id::bullet_entry, {text("b")})},
                                        Values{BulletStyle::Decimal, std::int64_t{3}})})}},
        MarkdownCase{
            "OrderedFromOne",
            "1. a",
            {section(0, {block(block_id::bullet, {block(block_id::bullet_entry, {text("a")})},
                               Values{BulletStyle::Decimal})})}},
        MarkdownCase{
            "NestedInOrdered",
            "1. a\n   - b\n2. c",
            {section(0,
                     {block(block_id::bullet, {block(block_id::bullet_entry, {text("a")})},
                            Values{BulletStyle::Decimal}),
                      block(block_id::indent,
                            {block(block_id::bullet, {block(block_id::bullet_entry, {text("b")})})},
                            Values{std::int64_t{2}}),
                      block(block_id::bullet, {block(block_id::bullet_entry, {text("c")})},
                            Values{BulletStyle::Decimal, std::int64_t{2}})})}},
        MarkdownCase{
            "TwoLevelsDeep",
            "- a\n  - b\n    - c",
            {section(0,
                     {block(block_id::bullet, {block(block_id::bullet_entry, {text("a")})}),
                      block(block_id::indent,
                            {block(block_id::bullet, {block(block_id::bullet_entry, {text("b")})})},
                            Values{std::int64_t{2}}),
                      block(block_id::indent,
                            {block(block_id::indent,
                                   {block(block_id::bullet,
                                          {block(block_id::bullet_entry, {text("c")})})},
                                   Values{std::int64_t{2}})},
                            Values{std::int64_t{2}})})}},
        // Lists and quotes nested in one another, below the cap on open blocks: built as
        // they always were, the reopened copies of the outer lists included.
        MarkdownCase{
            "ListInQuote",
            "> - a\n>   - b",
            {section(0,
                     {block(block_id::block_quote,
                            {block(block_id::bullet, {block(block_id::bullet_entry, {text("a")})}),
                             block(block_id::indent, {block(block_id::bullet, {entry("b")})},
                                   Values{std::int64_t{2}})})})}},
        MarkdownCase{
            "QuoteInItem",
            "- a\n  > q",
            {section(0, {block(block_id::bullet,
                               {block(block_id::bullet_entry,
                                      {text("a"), block(block_id::block_quote, {text("q")})})})})}},
        MarkdownCase{
            "ListInQuoteInItem",
            "- a\n  > - b",
            {section(0,
                     {block(block_id::bullet,
                            {block(block_id::bullet_entry,
                                   {text("a"), block(block_id::block_quote,
                                                     {block(block_id::indent,
                                                            {block(block_id::bullet, {entry("b")})},
                                                            Values{std::int64_t{2}})})})})})}},
        MarkdownCase{
            "ThreeOrderedLevelsThenOuterItem",
            "1. a\n   1. b\n      1. c\n2. d",
            {section(
                0,
                {block(block_id::bullet, {entry("a")}, Values{BulletStyle::Decimal}),
                 block(block_id::indent,
                       {block(block_id::bullet, {entry("b")}, Values{BulletStyle::Decimal})},
                       Values{std::int64_t{2}}),
                 block(block_id::indent,
                       {block(block_id::indent,
                              {block(block_id::bullet, {entry("c")}, Values{BulletStyle::Decimal})},
                              Values{std::int64_t{2}})},
                       Values{std::int64_t{2}}),
                 block(block_id::bullet, {entry("d")},
                       Values{BulletStyle::Decimal, std::int64_t{2}})})}},
        MarkdownCase{"OuterListContinues",
                     "- a\n  - b\n- c",
                     {section(0, {block(block_id::bullet, {entry("a")}),
                                  block(block_id::indent, {block(block_id::bullet, {entry("b")})},
                                        Values{std::int64_t{2}}),
                                  block(block_id::bullet, {entry("c")})})}},
        MarkdownCase{"LazyLineInNestedQuote",
                     "> > a\n> b",
                     {section(0, {block(block_id::block_quote,
                                        {block(block_id::block_quote,
                                               {text("a"), text(" "), text("b")})})})}},
        MarkdownCase{"LooseItem",
                     "- a\n\n  b\n- c",
                     {section(0, {block(block_id::bullet,
                                        {block(block_id::bullet_entry,
                                               {text("a"), line_break(), line_break(), text("b")}),
                                         entry("c")})})}},
        MarkdownCase{
            "TextAfterNestedList",
            "- a\n  - b\n\n  c\n- d",
            {section(0, {block(block_id::bullet, {block(block_id::bullet_entry,
                                                        {text("a"), line_break(), line_break()})}),
                         block(block_id::indent, {block(block_id::bullet, {entry("b")})},
                               Values{std::int64_t{2}}),
                         text("c"), line_break(), line_break(),
                         block(block_id::bullet, {entry("d")})})}},
        MarkdownCase{
            "OrderedListInQuoteContinues",
            "> 1. a\n>    - b\n> 2. c\n\nafter",
            {section(0, {block(block_id::block_quote,
                               {block(block_id::bullet, {entry("a")}, Values{BulletStyle::Decimal}),
                                block(block_id::indent, {block(block_id::bullet, {entry("b")})},
                                      Values{std::int64_t{2}}),
                                block(block_id::bullet, {entry("c")},
                                      Values{BulletStyle::Decimal, std::int64_t{2}})}),
                         line_break(), line_break(), text("after")})}},
        MarkdownCase{
            "QuotedListReopensEveryOpenList",
            "- a\n  > - b\n  >   - c\n  > - d",
            {section(0, {block(block_id::bullet,
                               {block(block_id::bullet_entry,
                                      {text("a"),
                                       block(block_id::block_quote,
                                             {block(block_id::indent,
                                                    {block(block_id::bullet, {entry("b")})},
                                                    Values{std::int64_t{2}}),
                                              block(block_id::indent,
                                                    {block(block_id::indent,
                                                           {block(block_id::bullet, {entry("c")})},
                                                           Values{std::int64_t{2}})},
                                                    Values{std::int64_t{2}}),
                                              block(block_id::bullet,
                                                    {block(block_id::indent,
                                                           {block(block_id::bullet, {entry("d")})},
                                                           Values{std::int64_t{2}})})})})})})}},
        // Tables.
        MarkdownCase{
            "Table",
            "| a | b |\n|---|---|\n| c | d |",
            {section(0, {block(block_id::table,
                               {block(block_id::table_heading,
                                      {block(block_id::table_heading_row,
                                             {block(block_id::table_heading_entry, {text("a")}),
                                              block(block_id::table_heading_entry, {text("b")})})}),
                                block(block_id::table_row,
                                      {block(block_id::table_entry, {text("c")}),
                                       block(block_id::table_entry, {text("d")})})},
                               Values{str("striped"), str("grid")})})}},
        // Empty input.
        MarkdownCase{"Empty", "", {section(0, {text("")})}},
        MarkdownCase{"OnlyBlankLines", "\n\n  \n", {section(0, {text("")})}},
        // Nesting limit.
        MarkdownCase{"DeepQuotes",
                     repeat("> ", 300) + "x",
                     {section(0, {nested_quotes(256)})},
                     {0},
                     std::vector<std::string>{nesting_error}},
        // What the reader is asked to leave alone, and how its tree becomes events.
        MarkdownCase{
            "TightListOwesNoBreaks",
            "- a\n  - b",
            {section(0,
                     {block(block_id::bullet, {block(block_id::bullet_entry, {text("a")})}),
                      block(block_id::indent,
                            {block(block_id::bullet, {block(block_id::bullet_entry, {text("b")})})},
                            Values{std::int64_t{2}})})}},
        MarkdownCase{"HtmlBlockLineByLine",
                     "<div>\nhi\n</div>\n",
                     {section(0, {html("<div>\n"), html("hi\n"), html("</div>\n")})}},
        MarkdownCase{"InlineHtml",
                     "a <b>x</b>",
                     {section(0, {text("a "), html("<b>"), text("x"), html("</b>")})}},
        MarkdownCase{"NoAutolink", "www.x.com", {section(0, {text("www.x.com")})}},
        MarkdownCase{"NoSmartPunctuation", "\"q\" -- a...", {section(0, {text("\"q\" -- a...")})}},
        // A section starts after the last line feed before its heading: carriage returns end
        // lines for the reader but not for the section offsets.
        MarkdownCase{"CrLfLineEnds",
                     "Intro\r\n\r\n# H\r\n\r\nx\r\n## J",
                     {section(0, {text("Intro"), line_break(), line_break()}),
                      section(1,
                              {heading(0), text("H"), line_break(), line_break(), text("x"),
                               line_break(), line_break()},
                              0, "H"),
                      section(2, {heading(1), text("J")}, 1, "J")},
                     {0, 9, 19}},
        MarkdownCase{"LoneCarriageReturns",
                     "a\n\nb\r\r# H\r\n\r\n## J\n\n# K",
                     {section(0, {text("a"), line_break(), line_break(), text("b"), line_break(),
                                  line_break()}),
                      section(1, {heading(0), text("H"), line_break(), line_break()}, 0, "H"),
                      section(2, {heading(1), text("J"), line_break(), line_break()}, 1, "J"),
                      section(3, {heading(0), text("K")}, 0, "K")},
                     {0, 3, 13, 19}},
        // Bytes that are not UTF-8 become U+FFFD before the reader sees them; offsets count
        // the converted text.
        MarkdownCase{"LossyBytes",
                     "\xFF\xE2\x82\n\n# \xF0",
                     {section(0, {text("\xEF\xBF\xBD\xEF\xBF\xBD"), line_break(), line_break()}),
                      section(1, {heading(0), text("\xEF\xBF\xBD")}, 0, "\xEF\xBF\xBD")},
                     {0, 8}}),
    [](const auto& test_info) { return test_info.param.name; });

// Ties the two member entry points to each other and to convert, which the case table above
// exercises. With all three equal, what those cases establish for convert holds for this text
// through parse_str and parse_chars as well.
TEST(MarkdownParser, ParseStrAndParseCharsAgree) {
    // Mixes a heading, a tight list and a table, so the comparison covers sections, nested blocks
    // and cells rather than a single run of text.
    const std::string text = "# T\n\n- a\n- b\n\n| x |\n|---|\n| y |\n";
    const MarkdownParser parser;
    EXPECT_EQ(parser.parse_str(text), parser.parse_chars(CharSource::from_str(text)));
    EXPECT_EQ(parser.parse_str(text), MarkdownParser::convert(text));
}

// Runs two parses on one parser, the eventful one first. Anything kept from it, such as the error,
// the section starts or the count of section identifiers, would show up in the second result.
TEST(MarkdownParser, ParsesShareNothing) {
    const MarkdownParser parser;
    // The 300 quotes go past the limit of 256 and raise the error. The blank line then ends the
    // quotes, so both headings stand at the top level and open sections of their own.
    const ParsedContent deep = parser.parse_str(repeat("> ", 300) + "x\n\n# a\n# b");
    const ParsedContent plain = parser.parse_str("# c");
    // Stops the test if the first parse reported no error, because the next check would then prove
    // nothing about errors being carried over.
    ASSERT_TRUE(deep.errors.has_value());
    EXPECT_FALSE(plain.errors.has_value());
    // A single 0 shows that the starts recorded for the two headings of the first input are gone.
    EXPECT_EQ(plain.offsets->section_starts, (std::vector<std::uint64_t>{0}));
    // The section has identifier 0 again, so numbering starts afresh with each parse. The outer
    // parentheses keep the preprocessor from splitting the braced list into several macro
    // arguments at its commas.
    EXPECT_EQ(plain.children, (NodeList{section(0, {heading(0), text("c")}, 0, "c")}));
}

// How deep the tree goes, without recursion into a result that might be deeper than the
// stack allows.
std::size_t depth_of(const NodeList& nodes) {
    // Walks the tree with a list of child lists still to visit, each paired with its depth. The
    // outermost list counts as 1 and every container adds 1 for its children, even when it has
    // none: a section holding one text gives 2, a quote inside that section gives 3, and an empty
    // list of nodes gives 1.
    std::size_t deepest = 0;
    std::vector<std::pair<const NodeList*, std::size_t>> pending{{&nodes, 1}};
    while (!pending.empty()) {
        // Copies the pair out before it is popped. A reference would dangle after pop_back, and
        // the emplace_back below may also move the vector's storage.
        auto [list, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const Node& node : *list) {
            // Yields null for leaves such as texts and line breaks, which add no depth of their
            // own.
            if (const auto* container = get_if<Container>(&node)) {
                // Stores the address of the child list rather than a copy, which relies on the
                // tree staying alive and unchanged during the walk. The visiting order is last in,
                // first out, which does not matter for a maximum.
                pending.emplace_back(&container->children(), depth + 1);
            }
        }
    }
    return deepest;
}

// A case without an expected tree, which gives just the number of texts that must survive. Each
// line "- > - x" has one, so 18 lines give 18. The lines ">0. >-" are markers alone and give 0.
// TableInFullList has 300 lines with an x, plus the cells a and b, which makes 302.
struct DeepCase {
    const char* name;
    // Prints the name alone, since an input can be very long: the Quotes case is 200001 bytes.
    friend void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }
    std::string input;
    // The texts of the input, each of which the flattened tree still holds.
    std::size_t texts;
};

// Kept apart from the suite above because its parameter type differs and a parameterised fixture
// takes just one.
class MarkdownDeepNestingTest : public ::testing::TestWithParam<DeepCase> {};

// The section, the blocks the harness may hold open, the one block a list or item start adds
// on top, and the table, head, row and cell that need no room of their own.
constexpr std::size_t max_depth = 1 + Harness::max_open + 1 + 4;

// Checks three properties that must hold together. Flattening has to limit the depth, must not
// drop any text while doing so, and has to report itself once, no matter how many blocks went over
// the limit.
TEST_P(MarkdownDeepNestingTest, IsFlattenedWithOneError) {
    const ParsedContent content = MarkdownParser::convert(GetParam().input);
    // The right side is a plain vector compared with an optional, so an absent error list fails
    // here just as a second copy of the message does.
    EXPECT_EQ(content.errors, std::vector<std::string>{nesting_error});
    // An upper bound and not an exact depth, because the inputs end at different depths depending
    // on which blocks are open when the limit is reached.
    EXPECT_LE(depth_of(content.children), max_depth);
    // Compares the number of texts, not their wording or order. A text lost, split or added during
    // flattening changes the count.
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
    [](const auto& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace nivra
