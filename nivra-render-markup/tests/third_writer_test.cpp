/*
 * Pins the exact text that the third markup writer produces for document trees built by hand. Each
 * case pairs a function that builds a tree with the expected string, and one loop renders and
 * compares them, so a new case needs only a new table entry. No parser takes part, which lets the
 * cases hold trees and values chosen freely. A separate test covers identifiers that must end in
 * an exception instead of text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render_core/renders/render_error.h"
#include "render_markup/third_render.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// Creates a new lookup for each call, so no case can depend on what an earlier one rendered.
std::string third(const Document& document) {
    return nivra_render_markup::render_third(nivra_render_markup::create_third_lookup(), document);
}

// The tree comes from a function and not from a stored value, so it is built inside the running
// test and not while the program's static objects are set up.
struct ThirdCase {
    const char* name;
    std::function<Document()> build;
    std::string expected;
};

// Differs from heading_cell only in the block identifier. That alone decides the bold wrapper: an
// empty cell gives "<col> <>", an empty heading cell "<col><b> <><>".
Node cell(NodeList children) {
    return block(block_id::table_entry, std::move(children));
}
Node heading_cell(NodeList children) {
    return block(block_id::table_heading_entry, std::move(children));
}

const ThirdCase third_cases[] = {
    {"no metadata at all",
     [] {
         // Metadata is set both on the document and on its single section, to show that neither
         // level reaches the output: only the "x" is left.
         Document document = in_section(nodes(text("x")));
         document.metadata = tree::metadata({{"title", "T"}});
         get<Box<Section>>(get<Container>(document.children[0]))->metadata =
             tree::metadata({{"index", "1"}});
         return document;
     },
     "x"},
    {"check boxes", [] { return in_section(nodes(check(true), check(false))); },
     "<c>[x]<><c>[ ]<>"},
    {"indents",
     [] {
         // The first block has no value and falls back to 1, giving "<in-1>"; the second has the
         // value 3 and no children, and still gets its closing "<>".
         return in_section(nodes(block(block_id::indent, nodes(text("a"))),
                                 block(block_id::indent, {}, std::vector<Value>{std::int64_t{3}})));
     },
     "<in-1>a<><in-3><>"},
    {"table cells, empty and filled",
     [] {
         // The heading block and the rows have no tags of their own; a line feed separates the
         // rows. An empty cell holds one blank, so the first heading cell becomes "<col><b> <><>".
         return in_section(nodes(block(
             block_id::table,
             nodes(block(block_id::table_heading,
                         nodes(block(block_id::table_heading_row,
                                     nodes(heading_cell({}), heading_cell(nodes(text("Name"))))))),
                   block(block_id::table_row, nodes(cell({}), cell(nodes(text("v")))))),
             std::vector<Value>{str("grid")})));
     },
     "<table grid><col><b> <><><col><b>Name<><>\n<col> <><col>v<><>"},
    {"standalone heading as a table with bold cells",
     [] {
         // Here the heading row sits directly in the standalone heading, with no table or table
         // heading around it, and the writer supplies the "<table>" itself.
         return in_section(nodes(block(
             block_id::standalone_heading,
             nodes(block(block_id::table_heading_row, nodes(heading_cell(nodes(text("H")))))))));
     },
     "<table><col><b>H<><><>"},
    {"document link with a value and with content",
     [] {
         // Shows three sources for the target. The value "a b" with filter "x" becomes
         // "a%20b?q=x"; the content "c d:?e" is split at ":?" into "c%20d" and "q=e" while the
         // visible text stays as it was; with no values the link is bare.
         return in_section(nodes(
             property(property_id::document,
                      std::vector<Value>{DocumentLink{"a b", "x", std::nullopt}}),
             text("go"), terminator(), content_property(property_id::document), text("c d:?e"),
             terminator(), property(property_id::document, std::vector<Value>{}), terminator()));
     },
     "<link \"a%20b?q=x\">go<><link \"c%20d?q=e\">c d:?e<><link><>"},
    {"filter and selection links",
     [] {
         // A filter target starts with "?q=" and a selection target with "#", both with no
         // document part before them. Blanks are percent-encoded in the target only, not in the
         // content.
         return in_section(
             nodes(content_property(property_id::document_filter), text("two words"), terminator(),
                   property(property_id::document_select, std::vector<Value>{str("a b")}),
                   terminator(), property(property_id::document_filter), terminator()));
     },
     "<link \"?q=two%20words\">two words<><link \"#a%20b\"><><link><>"},
    {"links from their content nested in one another",
     [] {
         // The outer link has to collect text through the inner one: its target is "ab", from both
         // texts, while the inner link takes just "b". The two terminators close the inner link
         // first.
         return in_section(nodes(content_property(property_id::document_filter), text("a"),
                                 content_property(property_id::document_select), text("b"),
                                 terminator(), terminator()));
     },
     "<link \"?q=ab\">a<link \"#b\">b<><>"},
    {"coordinates and fixed write their content only; address without values",
     [] {
         // The tagless properties must also swallow their terminators, or a stray "<>" would
         // follow "c" and "f". The address keeps its tag but drops the value "Main St".
         return in_section(nodes(property(property_id::coordinates, std::vector<Value>{str("1,2")}),
                                 text("c"), terminator(), property(property_id::fixed), text("f"),
                                 terminator(),
                                 property(property_id::address, std::vector<Value>{str("Main St")}),
                                 text("a"), terminator()));
     },
     "cf<address>a<>"},
    {"colour and other values",
     [] {
         // A value with a blank is put in quotes and keeps its inner quotes unchanged, while "a>b"
         // stays bare. The empty string writes nothing between its separators, hence the two
         // blanks in a row. A document link among other values keeps its blank and is quoted,
         // unlike the percent-encoded target of a link.
         return in_section(nodes(
             property(property_id::color, std::vector<Value>{ColorValue{ColorName::AliceBlue},
                                                             ColorValue{ColorName::MidYellowGreen},
                                                             Value::custom_color("abc")}),
             terminator(),
             property(property_id::badge,
                      std::vector<Value>{str("say \"hi\""), str("a>b"), str(""),
                                         DocumentLink{"a b", "f", "s"}, std::int64_t{-1}, true,
                                         BulletStyle::Asterisk}),
             terminator()));
     },
     "<color aliceblue #80FF00 #abc><><badge \"say \"hi\"\" a>b  \"a b?q=f#s\" -1 true "
     "asterisk><>"},
    {"property names",
     [] {
         // Each property is closed at once, so the expected string shows just the short names this
         // writer uses.
         return in_section(nodes(property(property_id::highlight), terminator(),
                                 property(property_id::italic), terminator(),
                                 property(property_id::underline), terminator(),
                                 property(property_id::telephone), terminator()));
     },
     "<hl><><i><><_><><tel><>"},
    {"html spelled as elements", [] { return in_section(nodes(html("a<b>\"c\"\\"))); },
     "a<h>b</h><hq>c<hq>\\\\"},
    {"divider line is 40 hyphens", [] { return in_section(nodes(divider())); },
     std::string(40, '-')},
    {"shared forms: text, heading, tagline, image, line breaks",
     [] {
         // Heading levels count from zero, so level 1 gives "##". The "#" that begins the heading
         // text and the "<" are escaped, and the line feed inside the tag line's text becomes a
         // backslash and "n", since a real one would end that line. The break with a carriage
         // return is written as both characters.
         return in_section(nodes(heading(1), text("#a<b"), line_break(true), tagline(),
                                 text("t\nu"), line_break(), image("/a b.png")));
     },
     "## \\#a\\<b\r\n@ t\\nu\n<image \"/a b.png\">"},
    {"lists and blocks",
     [] {
         // Entries get no tags; a line feed between "a" and "b" is what separates them.
         return in_section(nodes(block(block_id::bullet,
                                       nodes(block(block_id::bullet_entry, nodes(text("a"))),
                                             block(block_id::bullet_entry, nodes(text("b")))),
                                       std::vector<Value>{BulletStyle::Decimal}),
                                 block(block_id::block_quote), block(block_id::codebox),
                                 block(block_id::card)));
     },
     "<* decimal>a\nb<><blockquote><><cb><><card><>"},
    {"a section that is not the first starts on its own line",
     [] {
         // The tree holds no line break between the sections, so the line feed before "# B" comes
         // from the writer. Without it the heading mark would stand in the middle of a line.
         return tree::document(nodes(section(0, nodes(block(block_id::card, nodes(text("c"))))),
                                     section(1, nodes(heading(0), text("B")))));
     },
     "<card>c<>\n# B"},
};

TEST(ThirdMarkupWriter, WritesEachCase) {
    // The expectation is not fatal, so one wrong case does not hide the results of those after it.
    for (const ThirdCase& c : third_cases) {
        EXPECT_EQ(third(c.build()), c.expected) << c.name;
    }
}

TEST(ThirdMarkupWriter, IdentifiersOutsideTheCatalogueEndWithTheInternalError) {
    // One tree has an unknown block and the other an unknown property, each the only node in its
    // section, so the exception can be traced to that identifier.
    EXPECT_THROW(third(in_section(nodes(block(14)))), RenderError);
    EXPECT_THROW(third(in_section(nodes(property(31)))), RenderError);
}

}  // namespace
}  // namespace nivra
