/*
 * Checks the plain-text parser by comparing whole parse results with trees built by hand. Each
 * table case gives an input, the lines expected from it and the offset at which each line starts;
 * a helper turns every line into its expected section, and both parse entry points must produce
 * the same content. A separate test reuses one parser to show that numbering does not carry over
 * between parses.
 */
#include "parser_nivra/text/text_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/content/print.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// The sections of a line as the plain-text parser builds them.
Node line(std::uint64_t id, std::string text) {
    // An empty line holds a single empty text, without the fixed property or its terminator.
    if (text.empty()) {
        return section(id, {tree::text("")});
    }
    return section(id, {property(property_id::fixed), tree::text(std::move(text)), terminator()});
}

struct TextCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
    // Byte offsets, one per entry of `lines`, with each line feed counted: "\xC3\xA9\nx" puts "x"
    // at 2 + 1 = 3.
    std::vector<std::uint64_t> starts;
};

class TextParserTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextParserTest, OneSectionPerLine) {
    const TextCase& c = GetParam();
    NodeList sections;
    for (const std::string& text : c.lines) {
        // The size before the push is the id, so sections count from 0 in line order.
        sections.push_back(line(sections.size(), text));
    }
    ParsedContent expected{
        .children = std::move(sections),
        .errors = std::nullopt,
        .offsets = SectionOffsets{.section_starts = c.starts, .hidden_spans = {}},
        .metadata = {}};

    const TextParser parser;
    EXPECT_EQ(parser.parse_str(c.input), expected);
    EXPECT_EQ(parser.parse_chars(CharSource::from_str(c.input)), expected);
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation. In "LossyBytes" each replacement takes three bytes, which gives the starts 0, 3 + 1
// = 4 and 4 + 3 + 1 = 8.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextParserTest,
    ::testing::Values(
        TextCase{"Empty", "", {""}, {0}}, TextCase{"OneLine", "a", {"a"}, {0}},
        TextCase{"FinalLineFeed", "a\n", {"a", ""}, {0, 2}},
        TextCase{"OnlyLineFeed", "\n", {"", ""}, {0, 1}},
        TextCase{"CarriageReturnsStay", "a\r\nb\r\n", {"a\r", "b\r", ""}, {0, 3, 6}},
        TextCase{"TwoByteCharacter", "\xC3\xA9\nx", {"\xC3\xA9", "x"}, {0, 3}},
        TextCase{"MarkupStaysLiteral", "<b>#@\n# h\n@ t", {"<b>#@", "# h", "@ t"}, {0, 6, 10}},
        // Offsets count the text after U+FFFD replaced each ill-formed sequence.
        TextCase{"LossyBytes",
                 "\xFF\n\xE2\x82\nx\xF0",
                 {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "x\xEF\xBF\xBD"},
                 {0, 4, 8}}),
    [](const auto& test_info) { return test_info.param.name; });

TEST(TextParser, SectionIdsRestartInEveryParse) {
    const TextParser parser;
    const ParsedContent first = parser.parse_str("a\nb\nc");
    const ParsedContent second = parser.parse_str("d\ne");

    const auto ids = [](const ParsedContent& content) {
        std::vector<std::uint64_t> result;
        for (const Node& node : content.children) {
            result.push_back(get<Box<Section>>(get<Container>(node))->id);
        }
        return result;
    };
    EXPECT_EQ(ids(first), (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(ids(second), (std::vector<std::uint64_t>{0, 1}));
    // Offsets restart too: "e" follows "d" and its line feed, at 2.
    EXPECT_EQ(second.offsets->section_starts, (std::vector<std::uint64_t>{0, 2}));
}

}  // namespace
}  // namespace nivra
