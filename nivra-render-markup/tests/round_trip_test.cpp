/*
 * Checks that a tree parsed from markup, written out in the full markup form and parsed once more,
 * comes back equal. The data goes from text to tree to text to tree, and the two trees are
 * compared after normalization, while the metadata is compared as it is. One test feeds
 * hand-written fixtures through this path and another the files of a corpus directory, both once
 * per comment mode. The last test starts from Markdown instead and looks only at the names of the
 * sections that come back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "parser_markdown/parser.h"
#include "render_markup/markup_render.h"
#include "round_trip_support.h"
#include "shared/utils/strings.h"

namespace nivra {
namespace {

// Both table-driven tests loop over these modes, because the mode is an input of the parser and
// can change which tree a text with comments gives.
constexpr CommentMode kModes[] = {CommentMode::Keep, CommentMode::Strip, CommentMode::HideMarked,
                                  CommentMode::HidePrivate};

// The parse result keeps children and metadata apart, so both are copied into a fresh document for
// the writer. The caller's trees stay untouched and can still be compared afterwards.
std::string write_markup(const NodeList& children, const Metadata& metadata) {
    Document document;
    document.children = children;
    document.metadata = metadata;
    return nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(), document);
}

// Parses the text, writes it in the full markup form and parses that again; the two trees
// must be equal. Answers false without checking when the first parse reports errors.
bool check_round_trip(std::string_view text, CommentMode mode, std::string_view label) {
    // The result tells whether the text was checked, not whether it passed: failed expectations
    // are reported to the test framework and the function still answers true.
    const round_trip::Parsed first = round_trip::parse(text, mode);
    if (first.has_errors) {
        return false;
    }
    const std::string written = write_markup(first.children, first.metadata);
    // The second parse must use the mode of the first, or a difference could come from the mode
    // and not from the writer.
    const round_trip::Parsed second = round_trip::parse(written, mode);
    const auto mode_number = static_cast<int>(mode);
    EXPECT_FALSE(second.has_errors) << label << " (mode " << mode_number << ") wrote:\n" << written;
    EXPECT_EQ(second.metadata, first.metadata) << label << " (mode " << mode_number << ") wrote:\n"
                                               << written;
    // Both sides are normalized, since the writer may lay out line feeds and adjacent texts
    // differently without changing the meaning. For example, the texts "a" and "b" side by side
    // equal one text "ab".
    const NodeList expected = round_trip::normalized(first.children);
    const NodeList actual = round_trip::normalized(second.children);
    EXPECT_TRUE(actual == expected)
        << label << " (mode " << mode_number << ") wrote:\n"
        << written << "\nexpected: " << fmt::format("{}", fmt::join(expected, "\n  "))
        << "\nactual:   " << fmt::format("{}", fmt::join(actual, "\n  "));
    return true;
}

// Whether the parse of the written markup equals the first parse.
bool reads_back(const round_trip::Parsed& first, CommentMode mode) {
    // Makes the same three comparisons as check_round_trip but reports nothing, so a caller can
    // use it as a filter. A change to what counts as equal has to be made in both functions.
    const round_trip::Parsed second =
        round_trip::parse(write_markup(first.children, first.metadata), mode);
    return !second.has_errors && second.metadata == first.metadata &&
           round_trip::normalized(second.children) == round_trip::normalized(first.children);
}

// The text is a C string and turns into a view by its length up to the first null character, so a
// fixture cannot contain one.
struct Fixture {
    const char* name;
    const char* text;
};

// Mind the two levels of escaping: "\n" puts a real line feed into the markup, while "\\n" puts a
// backslash and the letter n there, which the parser has to read as an escape. The fixture
// "one\\ntwo" therefore has no line feed in its source text.
const Fixture fixtures[] = {
    {"headings and taglines", "# One\ntext\n## Two\n@ tag line\n### Three\n@tight"},
    {"heading text with leading blanks", "#   spaced\n# \\#hash"},
    {"escapes", "\\# not a heading\n\\@ not a tag\na \\< b \\\\ c\\nd\ttab\n"},
    {"less-than in text", "a < b and c\\<d < e"},
    {"lists with start numbers",
     "<bullet decimal 3>a\nb\n<>\n<bullet lower-alpha c>x\ny<>\n<bullet>\n\n<>\n<bullet "
     "*>one<>"},
    {"nested lists", "<bullet>outer\n<bullet circle>inner\nmore<>\nlast<>"},
    {"list entries with taglines and properties", "<bullet>@ tagged\n<bold>a\nb<>\nc<>"},
    {"table with a heading and multi-line cells",
     "<table grid red>\n<heading inverse>A<|>B<>\nx<|><col>multi\nline<><|>z\n<|>after\n<>"},
    {"table rows", "<table>x<|>y\nz<|>w\n\n<>"},
    {"standalone heading", "<heading>H1<|>H2\nH3<>\ntext"},
    {"every block",
     "<block>b<><blockquote>q<><card red>c<><codebox>code\nmore<><indent 2>i\nj<><in-3>k<>"},
    {"properties with and without words",
     "<bold>b<> <italic>i<> <link https://example.com>l<> <link>content link<> "
     "<font-name \"Times New Roman\">f<> <font-size 12>s<> <badge red>n<> <tag>t<> "
     "<document a.nivra>d<> <document?>filter<> <document# sel>s<> <email a@b.c>e<> "
     "<telephone 123>t<> <address>addr<> <coordinates 1,2>c<> <fixed>x<>"},
    {"properties across lines", "<bold>a\nb<> <strike>s<><highlight>h<><code>c<>"},
    {"named and custom colours",
     "<color red>r<><navy>n<><#abc>a<><color #A1B2C3>b<><color #a1b2c3d4>c<>"
     "<background rebecca-purple>p<><color mid-yellow-green>m<>"},
    {"check boxes", "<check>a <check yes>b <checkbox x>c"},
    {"divider lines", "a\n<divider-line>\n<--->b"},
    {"images with blanks", "<image a.png><image \"with blank.png\"><image \"/x y/z.png\" alt>"},
    {"html blocks", "<html-block><b>bold</b>\n<br><>after\n<html-block>a\\\\b<>"},
    {"document metadata", "<metadata>\ntitle: Notes\nauthor: Me\n<>\n# First\ntext"},
    {"document metadata on one line", "<metadata>title: Notes<>text"},
    {"section metadata", "# A\ntext\n<metadata>index: 1<>\n# B\n<metadata>\nk: v\nz: w<>more"},
    {"crlf line ends", "# A\r\ntext\r\n<bullet>a\r\nb<>\r\n# B\r\n"},
    {"comments in each mode",
     "a<<note>>b\n<<private>>secret\nmore<<>>c\n<<p>>x<<>>\n<<marked>>hidden<<>>d"},
    {"metadata with a backslash and less-than", "<metadata>path: C:\\\\notes\nx: a\\<>b<>\ntext"},
    {"string values",
     "<link \"'quoted\">a<><link \"a<<b>>c\">b<><font-name \"say \\\"hi\\\"\">c<>"},
    {"image path with a greater-than", "<image a\\>b.png>"},
    {"a text with a line feed from an escape", "one\\ntwo\\r\\nthree"},
    {"a list left open and closed by the next heading", "<bullet>a\nb\n# B\ntext"},
    {"a table left open and closed by the next heading", "<table>x<|>y\n# B\ntext"},
    {"a card left open and closed by the next heading", "<card>c\nd\n# B\ntext"},
    {"an html block followed by a heading", "<html-block><p><>\n# B"},
    {"empty cells", "<table><col><><|>x<|><col><>\n<|><|><|>y\nz<col><>"},
    {"a cell that begins with a standalone heading", "<table><col><heading>h<><>\nx<>"},
    {"a tag line right behind a metadata block", "text<metadata>k: v<>\n@ tag\nmore"},
    {"a property left open in a list entry before content, a list or a table",
     "<bullet><bold>a <check>\n<italic>b<bullet>x<>y\n<link>c<table>t<>\nlast<>"},
};

TEST(MarkupRoundTrip, FixturesReadBackUnchanged) {
    for (const Fixture& fixture : fixtures) {
        bool checked = false;
        for (const CommentMode mode : kModes) {
            // The compound assignment evaluates its right side even when the flag is already true,
            // so the remaining modes still run. A short-circuiting "or" would stop after the first
            // mode that was checked.
            checked |= check_round_trip(fixture.text, mode, fixture.name);
        }
        // Errors in some modes are tolerated, but a fixture that fails to parse in all of them
        // would test nothing, so that counts as a failure. The extra parse for the message runs
        // only when the expectation fails.
        EXPECT_TRUE(checked)
            << fixture.name << ": parses with errors in every comment mode: "
            << fmt::format(
                   "{}",
                   fmt::join(round_trip::parse(fixture.text, CommentMode::Keep).errors, " | "));
    }
}

// A metadata block inside a list entry moves its entries to the section's metadata and also
// changes how the parser reads the rest of the entry (its line end no longer ends the entry);
// the markup written from the tree cannot say so. Files with a metadata block are therefore
// checked only where they read back.
bool opens_metadata(std::string_view text) {
    // The search ignores case and takes the bare prefix, so it also matches inside plain text or a
    // longer name. Such a match only makes the file subject to the reads_back filter.
    const std::string lower = strings::to_lower(text);
    return lower.find("<meta") != std::string::npos;
}

// Every file of the markup fuzz corpus that parses without errors, in each comment mode.
TEST(MarkupRoundTrip, FuzzCorpus) {
    // The pointer has to be checked before the path is built from it; the fatal assertion leaves
    // the test at once.
    const char* root = std::getenv("NIVRA_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "NIVRA_SOURCE_DIR is not set; run the tests through ctest";
    const std::filesystem::path corpus = std::filesystem::path(root) / "fuzz/corpus/markup";
    // A missing directory skips the test, whereas a directory that is there but yields nothing to
    // check fails at the end.
    if (!std::filesystem::is_directory(corpus)) {
        GTEST_SKIP() << "no markup fuzz corpus at " << corpus;
    }
    std::size_t checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Binary mode keeps carriage returns as they are in the file; text mode would drop them on
        // Windows and hide the line ends under test.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << file.rdbuf();
        const std::string text = buffer.str();
        for (const CommentMode mode : kModes) {
            const round_trip::Parsed first = round_trip::parse(text, mode);
            // Trees with errors are left out here already, so the check below does not return
            // early and the count stays true.
            if (first.has_errors || round_trip::holds_unwritable(first.children)) {
                continue;
            }
            // The order matters for cost: the additional write and parse in reads_back happen only
            // for texts that seem to open a metadata block.
            if (opens_metadata(text) && !reads_back(first, mode)) {
                continue;
            }
            check_round_trip(text, mode, entry.path().filename().string());
            // Counts pairs of file and mode, so one file adds up to four.
            ++checked;
        }
    }
    // Without this, a corpus whose files are all filtered out would pass with no comparison made.
    EXPECT_GT(checked, 0u);
}

// Guards the boundary between an HTML block and the heading behind it: the written markup must end
// the block so that the heading still opens its own section.
TEST(MarkupRoundTrip, MarkdownHtmlBlockBeforeAHeadingKeepsTheSection) {
    const Document imported =
        Document::new_import(MarkdownParser::convert("<div>x</div>\n\n# Title"));
    const std::string written =
        nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(), imported);
    const round_trip::Parsed parsed = round_trip::parse(written, CommentMode::Keep);
    EXPECT_FALSE(parsed.has_errors) << written;
    std::vector<std::string> names;
    for (const Node& node : parsed.children) {
        // Takes each top-level node for a section, which is the shape expected of this parse.
        const auto& section = *get<Box<Section>>(get<Container>(node));
        names.push_back(section.name.value_or("(none)"));
    }
    // Compares number, order and names at once. The HTML comes first in a section without a name,
    // shown as "(none)"; a heading swallowed by the HTML block would leave "Title" out of the
    // list.
    EXPECT_EQ(names, (std::vector<std::string>{"(none)", "Title"})) << written;
}

}  // namespace
}  // namespace nivra
