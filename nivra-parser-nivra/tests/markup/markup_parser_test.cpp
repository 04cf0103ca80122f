/*
 * Feeds markup strings through NivraParser and compares the whole result: the tree of sections and
 * nodes, the error messages and the byte offsets. Fixed cases are rows of one table run by a
 * parameterised test, while document metadata, hidden spans, reuse of one parser and trace logging
 * have tests of their own. The last group feeds extreme, malformed and random input, where the
 * nesting cap, the replacement characters and one recorded start per section must hold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "parser_nivra/parser/nivra_parser.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using namespace tree;
using Errors = std::optional<std::vector<std::string>>;

// Builds a new parser for the call, so no case can lean on state left by another; false leaves its
// tracing off.
ParsedContent parse(std::string_view text, CommentMode mode = CommentMode::Keep) {
    return NivraParser(false, mode).parse_str(text);
}

// One row of the table. The defaults stand for the plainest outcome: no errors, which is an absent
// list and not an empty one, and a single section starting at byte 0. A case with a second section
// must list both starts.
struct ParseCase {
    const char* name;
    std::string_view input;
    NodeList children;
    Errors errors = std::nullopt;
    std::vector<std::uint64_t> starts = {0};
    CommentMode mode = CommentMode::Keep;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkupParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MarkupParserTest, ParsesTheDocument) {
    const ParseCase& c = GetParam();
    const ParsedContent content = parse(c.input, c.mode);
    EXPECT_EQ(content.children, c.children);
    EXPECT_EQ(content.errors, c.errors);
    // Stops the case when the offsets are absent, because the next line dereferences the optional.
    ASSERT_TRUE(content.offsets.has_value());
    EXPECT_EQ(content.offsets->section_starts, c.starts);
}

// Heading levels count from zero in one byte, so 257 hashes give 256, which wraps to 0. The string
// must stay above kParseCases: the row keeps only a view of it, and globals in one file are
// initialised from top to bottom.
const std::string k257Hashes = std::string(257, '#') + " x";

const ParseCase kParseCases[] = {
    {"empty_input", "", {section(0, {})}},
    {"terminator_at_start",
     "<>",
     {section(0, {})},
     Errors{{"Line 1: Unexpected token: 'Impossible terminator '<>' found. Not expected for state "
             "'Start'. ElementTerminator'."}}},
    {"unopened_terminator",
     "x<>",
     {section(0, {text("x")})},
     Errors{{"Line 1: Unexpected terminator <>."}}},
    {"headings_start_sections",
     "# A\ntext\n## B",
     {section(0, {heading(0), text("A"), line_break(), text("text"), line_break()}, 0, "A"),
      section(1, {heading(1), text("B")}, 1, "B")},
     std::nullopt,
     {0, 9}},
    {"heading_after_text_starts_second_section",
     "a\n# B",
     {section(0, {text("a"), line_break()}), section(1, {heading(0), text("B")}, 0, "B")},
     std::nullopt,
     {0, 2}},
    {"heading_levels_wrap", k257Hashes, {section(0, {heading(0), text("x")}, 0, "x")}},
    {"leading_metadata_then_heading",
     "<metadata>title: T<>\n# H",
     {section(0, {heading(0), text("H")}, 0, "H")},
     std::nullopt,
     {21}},
    {"metadata_later_goes_to_section",
     "x\n<meta>Key: v<>",
     {section(0, {text("x"), line_break()}, 0, std::nullopt, metadata({{"key", "v"}}))}},
    {"blank_metadata_is_ignored", "<meta>  \n <>a", {section(0, {text("a")})}},
    {"heading_closes_blocks_and_lists",
     "<card>a\n<bullet>b\n# C\nd",
     {section(0, {block(4, {text("a"), line_break(), block(2, {block(3, {text("b")})})})}),
      section(1, {heading(0), text("C"), line_break(), text("d")}, 0, "C")},
     std::nullopt,
     {0, 18}},
    {"property_across_lines",
     "<b>a\nb<>",
     {section(0, {property(0), text("a"), line_break(), text("b"), terminator()})}},
    {"terminator_closes_property_then_block",
     "<card><i>a<>b<>c",
     {section(0, {block(4, {property(8), text("a"), terminator(), text("b")}), text("c")})}},
    {"nested_properties",
     "<b><i>a<><>",
     {section(0, {property(0), property(8), text("a"), terminator(), terminator()})}},
    {"open_property_closed_by_section",
     "<b>a\n# H",
     {section(0, {property(0), text("a"), line_break(), terminator()}),
      section(1, {heading(0), text("H")}, 0, "H")},
     std::nullopt,
     {0, 5}},
    {"heading_block_inside_table",
     "<table><heading>h<>x<>",
     {section(0, {block(7, {block(10, {block(11, {block(12, {text("h")})})}),
                            block(8, {block(9, {text("x")})})})})}},
    {"heading_block_outside_table",
     "<heading red>h<>",
     {section(0, {block(13, {block(11, {block(12, {text("h")})})})})}},
    {"unknown_element_then_text",
     "<Foo>x",
     {section(0, {invalid_property("Foo"), text("x"), terminator()})},
     Errors{{"Line 1: Invalid element: 'Foo'."}}},
    {"tagline", "@ t\nx", {section(0, {tagline(), text("t"), line_break(), text("x")})}},
    {"crlf_line_break", "a\r\nb", {section(0, {text("a"), line_break(true), text("b")})}},
    {"orphaned_open_at_start",
     "<",
     {section(0, {text("<")})},
     Errors{{"Line 1: Unexpected end of input."}}},
    {"orphaned_open_after_text",
     "x\n<",
     {section(0, {text("x"), line_break()})},
     Errors{{"Line 2: Unexpected token: 'Impossible '<' found. Not expected for state "
             "'Default'. OrphanedElementOpen'."}}},
    {"html_block",
     "<html-block><b>x</b>\n<><i>y",
     {section(0, {html("<b>x</b>\n"), property(8), text("y"), terminator()})}},
    {"empty_html_block_adds_nothing", "<html-block><>", {section(0, {})}},
    {"content_elements",
     "<check x><divider><img a.png>",
     {section(0, {Content{Check{true}}, Content{DividerLine{}},
                  Content{Image{Source{source::File{"a.png"}}}}})}},
    {"strip_mode", "a<<note>>b", {section(0, {text("ab")})}, std::nullopt, {0}, CommentMode::Strip},
    {"marked_mode",
     "a<<x>>\n# hidden\n<<>>b",
     {section(0, {text("ab")})},
     std::nullopt,
     {0},
     CommentMode::HideMarked},
    {"private_mode",
     "a<<private>>secret\nmore<<>>b\n<Foo>",
     {section(0, {text("ab"), line_break(), invalid_property("Foo"), terminator()})},
     Errors{{"Line 3: Invalid element: 'Foo'."}},
     {0},
     CommentMode::HidePrivate},
    {"private_mode_other_comment_vanishes",
     "a<<note>>b",
     {section(0, {text("ab")})},
     std::nullopt,
     {0},
     CommentMode::HidePrivate},
    {"keep_mode_reads_comment_as_element",
     "<<c>>",
     {section(0, {invalid_property("<c"), text(">"), terminator()})},
     Errors{{"Line 1: Invalid element: '<c'."}}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, MarkupParserTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Keys come back in lower case (Title becomes title) while values keep theirs. The span covers the
// region with both markers: 28 bytes come before <<p>>, and <<p>>x<<>> takes 10, which gives 28 to
// 38 in the raw input.
TEST(MarkupParser, RecordsHiddenSpansAndDocumentMetadata) {
    const ParsedContent content =
        parse("<meta>Title: T\nindex: no<>\na<<p>>x<<>>b", CommentMode::HidePrivate);
    EXPECT_EQ(content.metadata, metadata({{"title", "T"}, {"index", "no"}}));
    EXPECT_EQ(content.offsets->hidden_spans,
              (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{28, 38}}));
}

// One parser runs several documents in turn. The plain one in the middle must show nothing of the
// first one's metadata, error or hidden span, and repeating the first must give an equal result.
TEST(MarkupParser, StrAndCharsAgreeAndParsesShareNothing) {
    const NivraParser parser(false, CommentMode::HidePrivate);
    const std::string input = "<meta>title: A<>\n# One\n<Foo>\n# Two<<p>>x<<>>";
    const ParsedContent first = parser.parse_str(input);
    EXPECT_EQ(parser.parse_chars(CharSource::from_str(input)), first);
    const ParsedContent second = parser.parse_str("plain");
    EXPECT_EQ(second.children, NodeList{section(0, {text("plain")})});
    EXPECT_EQ(second.errors, std::nullopt);
    EXPECT_TRUE(second.metadata.data.empty());
    EXPECT_EQ(second.offsets, (SectionOffsets{{0}, {}}));
    EXPECT_EQ(parser.parse_str(input), first);
}

TEST(MarkupParser, TraceFlagTracesTheCollector) {
    // The capture has to exist before the parse, or the trace lines would not reach it.
    testing::LogCapture capture;
    NivraParser(true, CommentMode::Keep).parse_str("a");
    const std::vector<std::string> lines = capture.messages("trace");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "b    >>  collector.add_text");
    // at() throws when the exit line is missing, where operator[] would read past the end. The
    // duration varies, so the comparison stops before it.
    EXPECT_TRUE(lines.at(1).starts_with("b    <<  collector.add_text duration="));
}

// --- Safety -----------------------------------------------------------------------------

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// The number of nested containers below the section along the first container child, and
// the innermost children.
std::pair<std::size_t, const NodeList*> depth_of(const Node& section) {
    // The pointer handed back points into the section's own tree, so the caller must keep the
    // parsed content alive while using it.
    const NodeList* children = &children_of(section);
    std::size_t depth = 0;
    // Walks down in a loop instead of recursing, so a tree that was not capped gives a large count
    // here and not a stack overflow.
    for (;;) {
        const Node* inner = nullptr;
        for (const Node& child : *children) {
            if (holds_alternative<Container>(child)) {
                inner = &child;
                break;
            }
        }
        if (inner == nullptr) {
            return {depth, children};
        }
        children = &children_of(*inner);
        ++depth;
    }
}

// A single entry, however many openings lie beyond the cap: 100000 cards pass it 99744 times and
// the message still appears once.
const Errors kNestingError =
    Errors{{"Line 1: Nesting depth exceeded 256 levels; deeper content was flattened."}};

// Cards past level 256 create no block, yet their terminators must still be matched, or the
// surplus <> would add unexpected terminator errors. The text lands in the innermost card that was
// kept.
TEST(MarkupParserSafety, DeepCardsAreFlattenedBelowTheCap) {
    const std::string input = repeat("<card>", 100000) + "x" + repeat("<>", 100000);
    const ParsedContent content = parse(input);
    EXPECT_EQ(content.errors, kNestingError);
    ASSERT_EQ(content.children.size(), 1u);
    const auto [depth, innermost] = depth_of(content.children[0]);
    EXPECT_EQ(depth, 256u);
    EXPECT_EQ(*innermost, NodeList{text("x")});
}

// These openings are never closed, so the end of the input has to close them. One <bullet> nests
// two blocks and a <table> nests rows and cells, so the depth may stop short of the cap and is
// checked as an upper bound.
TEST(MarkupParserSafety, DeepListsAndTablesAreFlattened) {
    for (const char* opening : {"<bullet>", "<table>"}) {
        SCOPED_TRACE(opening);
        const ParsedContent content = parse(repeat(opening, 100000) + "x");
        EXPECT_EQ(content.errors, kNestingError);
        ASSERT_EQ(content.children.size(), 1u);
        EXPECT_LE(depth_of(content.children[0]).first, 256u);
    }
}

// Each broken sequence turns into one U+FFFD, also inside an element name. The literals are split
// before b because b is a hex digit and would be read as part of the escape.
TEST(MarkupParserSafety, InvalidBytesBecomeReplacementCharacters) {
    const ParsedContent content = parse(
        "a\xFF"
        "b\n<x\xE2\x82>\nc\xF0");
    EXPECT_EQ(content.children,
              NodeList{section(0, {text("a\xEF\xBF\xBD"
                                        "b"),
                                   line_break(), invalid_property("x\xEF\xBF\xBD"), line_break(),
                                   text("c\xEF\xBF\xBD"), terminator()})});
    EXPECT_EQ(content.errors, Errors{{"Line 2: Invalid element: 'x\xEF\xBF\xBD'."}});
}

// Documents stitched together from markup fragments at random: whatever the order, a parse
// returns a document and never breaks the collector's invariants (which would throw).
TEST(MarkupParserSafety, RandomFragmentSoupAlwaysParses) {
    const std::vector<std::string_view> fragments = {
        "<",
        ">",
        "<>",
        "\n",
        "\r\n",
        "#",
        "## ",
        "@",
        " ",
        "x",
        "\\",
        "<<",
        ">>",
        "<<p>>",
        "<<>>",
        "\"",
        "<b>",
        "<b",
        "<card>",
        "<bullet>",
        "<bullet I 3>",
        "<table>",
        "<table grid>",
        "<heading>",
        "<h inv>",
        "<|>",
        "<col>",
        "<meta>",
        "k: v",
        "<html-block>",
        "<image>",
        "<img x>",
        "<check maybe>",
        "<red>",
        "<color>",
        "<link>",
        "<Foo a>",
        "<divider a>",
        "<in-3>",
        "<#abc>",
        "\xFF",
        "\xE2\x82",
    };
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, fragments.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int i = 0; i < 1000; ++i) {
        std::string input;
        for (int n = length(random); n > 0; --n) {
            input += fragments[pick(random)];
        }
        // The cast relies on the comment modes being numbered from 0 to 3.
        for (std::uint8_t mode = 0; mode < 4; ++mode) {
            const ParsedContent content = parse(input, static_cast<CommentMode>(mode));
            // Even an empty input, which a drawn length of 0 gives, must yield a section. The
            // input is printed so that a failing mix can be replayed.
            ASSERT_FALSE(content.children.empty()) << input;
            ASSERT_TRUE(content.offsets.has_value());
            ASSERT_EQ(content.offsets->section_starts.size(), content.children.size()) << input;
        }
    }
}

}  // namespace
}  // namespace nivra
