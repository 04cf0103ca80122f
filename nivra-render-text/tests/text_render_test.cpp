/*
 * Checks the plain-text output of whole documents against exact strings. Small helpers build
 * content trees, a table pairs each tree with the text it must give, and one test renders the
 * table row by row through render_document. A second test passes hand-built sections to
 * render_section_titles. Rows share no tree and no render state, so one can be added, moved or
 * removed alone. Comparison is exact: a blank or line feed too many fails the row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "render_text/text_render/actual_render_factory.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// Hides the function of the same name in tree, since names from a using directive are looked up as
// if they stood in the enclosing nivra namespace.
template <typename... Nodes>
NodeList nodes(Nodes&&... items) {
    // The comma fold pushes from left to right, so children keep the order of the arguments even
    // though C++ leaves the order of evaluating the arguments themselves open.
    NodeList list;
    (list.push_back(std::forward<Nodes>(items)), ...);
    return list;
}

// Like in_section below, this hides its namesake in tree. That one names the document "D"; this
// one leaves the name at its default.
Document document(NodeList children) {
    Document document;
    document.children = std::move(children);
    return document;
}

Document in_section(NodeList children) {
    return document(nodes(section(0, std::move(children))));
}

// Attributes go by position, style first and start number second. With none the entries show the
// disc bullet, and with a style alone counting starts at 1.
Node list(std::vector<Value> attributes, NodeList entries) {
    return block(block_id::bullet, std::move(entries), std::move(attributes));
}

// An entry carries no number of its own; its marker comes from the list around it.
Node entry(NodeList children) {
    return block(block_id::bullet_entry, std::move(children));
}

// A list of the style with `count` entries "e", starting at `start`.
Node numbered(BulletStyle style, std::int64_t start, int count) {
    NodeList entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(entry(nodes(text("e"))));
    }
    return list({style, start}, std::move(entries));
}

Node indent(std::int64_t level, NodeList children) {
    return block(block_id::indent, std::move(children), std::vector<Value>{level});
}

// The tree is held as a function, so it is built afresh when the test runs, while the expected
// text is worked out when the table is initialized.
struct Case {
    const char* name;
    std::function<Document()> build;
    std::string expected;
};

const Case cases[] = {
    {"sections joined by one line feed, none after the last",
     [] {
         return document(nodes(section(0, nodes(text("a"), line_break(), text("b"))),
                               section(1, nodes(text("c")))));
     },
     "a\nb\nc"},
    {"carriage-return line break",
     [] { return in_section(nodes(text("a"), line_break(true), text("b"))); }, "a\r\nb"},
    {"headings",
     [] { return in_section(nodes(heading(0), text("A"), line_break(), heading(2), text("B"))); },
     "# A\n### B"},
    {"tagline closed at its line break and at the end of a list",
     [] {
         // Two line feeds stand between the taglines: one is the line break, which closes the
         // first span before it, the other opens the card. The second span closes before the
         // card's final line feed.
         return in_section(nodes(tagline(), text("t"), line_break(),
                                 block(block_id::card, nodes(tagline(), text("u")))));
     },
     "<span class=\"tagline\">t</span>\n\n<span class=\"tagline\">u</span>\n"},
    {"content",
     [] {
         // The image without a source adds nothing, and text passes through unescaped.
         return in_section(nodes(check(true), check(false), image("/a/b.png"),
                                 image(Source{source::None{}}), divider(), html("<b>&</b>"),
                                 text("a<b\\")));
     },
     "[x][ ][image: /a/b.png]" + std::string(40, '-') + "<b>&</b>a<b\\"},
    {"properties write their content only",
     [] {
         // The second terminator in a row closes nothing and writes nothing, and property 31 stays
         // open to the end without harm to the text.
         return in_section(nodes(property(property_id::bold), text("b"), terminator(),
                                 content_property(property_id::link), text("l"), terminator(),
                                 invalid_property("Foo"), text("i"), terminator(), terminator(),
                                 property(31), text("x")));
     },
     "blix"},
    {"unordered list",
     [] {
         return in_section(
             nodes(list({}, nodes(entry(nodes(text("a"))), entry(nodes(text("b")))))));
     },
     "\u2022 a\n\u2022 b"},
    {"decimal list from 3", [] { return in_section(nodes(numbered(BulletStyle::Decimal, 3, 3))); },
     "3. e\n4. e\n5. e"},
    {"decimal with leading zero",
     [] { return in_section(nodes(numbered(BulletStyle::DecimalLeadingZero, 1, 2))); },
     "01. e\n02. e"},
    {"start number given as text",
     [] {
         return in_section(
             nodes(list({BulletStyle::Decimal, str("7")}, nodes(entry(nodes(text("e")))))));
     },
     "7. e"},
    {"roman lists show bullets",
     [] { return in_section(nodes(numbered(BulletStyle::LowerRoman, 1, 2))); },
     "\u2022 e\n\u2022 e"},
    {"symbol styles",
     [] {
         // Line feeds stand between entries, not between lists, so the six lists run together on
         // one line. The None style still shows a bullet.
         return in_section(
             nodes(numbered(BulletStyle::Asterisk, 1, 1), numbered(BulletStyle::Dash, 1, 1),
                   numbered(BulletStyle::Circle, 1, 1), numbered(BulletStyle::Plus, 1, 1),
                   numbered(BulletStyle::Square, 1, 1), numbered(BulletStyle::None, 1, 1)));
     },
     "* e- e\u25EF e+ e\u25A9 e\u2022 e"},
    {"the outer list's style and counter return after a nested list",
     [] {
         // The outer marker "1." is taken before the inner list starts, so the outer counter
         // already stands at 2 and waits there until "b".
         return in_section(nodes(
             list({BulletStyle::Decimal},
                  nodes(entry(nodes(text("a"), line_break(),
                                    list({BulletStyle::LowerAlpha},
                                         nodes(entry(nodes(text("x"))), entry(nodes(text("y"))))))),
                        entry(nodes(text("b")))))));
     },
     "1. a\na. x\nb. y\n2. b"},
    {"lower-alpha from 1 runs on past z",
     [] { return in_section(nodes(numbered(BulletStyle::LowerAlpha, 1, 28))); },
     [] {
         // 28 entries are the 26 single letters plus 27 as "aa" and 28 as "ab".
         std::string expected;
         for (char letter = 'a'; letter <= 'z'; ++letter) {
             expected += std::string(1, letter) + ". e\n";
         }
         return expected + "aa. e\nab. e";
     }()},
    {"upper-alpha 27", [] { return in_section(nodes(numbered(BulletStyle::UpperAlpha, 27, 1))); },
     "AA. e"},
    {"lower-greek from 1 and at 24 and 25",
     [] {
         // Letters are consecutive code points: number 24 is U+03B1 + 23 = U+03C8. With 24 letters
         // in use, 25 carries over to two alphas.
         return in_section(nodes(numbered(BulletStyle::LowerGreek, 1, 2),
                                 numbered(BulletStyle::LowerGreek, 24, 2)));
     },
     "\u03B1. e\n\u03B2. e\u03C8. e\n\u03B1\u03B1. e"},
    {"letters for a counter of 0 or below",
     [] { return in_section(nodes(numbered(BulletStyle::LowerAlpha, -1, 3))); }, ". e\n. e\na. e"},
    {"decimal counter wraps past the largest value",
     [] {
         // The first entry uses the largest value and the advance after it must wrap to the
         // smallest; a plain signed increment would be undefined behaviour there.
         return in_section(
             nodes(numbered(BulletStyle::Decimal, std::numeric_limits<std::int64_t>::max(), 2)));
     },
     "9223372036854775807. e\n-9223372036854775808. e"},
    {"indent of 2 at a section start, and inside another",
     [] {
         // The inner block starts on a new line, so it writes the total of 2 + 2 units, eight
         // blanks.
         return in_section(
             nodes(indent(2, nodes(text("a"), line_break(), text("b"), line_break(),
                                   indent(2, nodes(text("c"), line_break(), text("d")))))));
     },
     "    a\n    b\n        c\n        d"},
    {"indent after text on its line writes its own units only",
     [] { return in_section(nodes(text("x"), indent(3, nodes(text("a"))))); }, "x      a"},
    {"negative indent writes nothing",
     [] { return in_section(nodes(indent(-5, nodes(text("a"), line_break(), text("b"))))); },
     "a\nb"},
    {"huge indent is held to 64 units, also with an inner indent",
     [] {
         // The inner block's first line has 128 + 10 = 138 blanks, its own 5 units on top of the
         // outer 64. Its next line uses the total for that depth, 69 held to 64 units, so 128
         // blanks.
         return in_section(
             nodes(indent(std::numeric_limits<std::int64_t>::max(),
                          nodes(text("a"), line_break(),
                                indent(5, nodes(text("b"), line_break(), text("c")))))));
     },
     std::string(128, ' ') + "a\n" + std::string(138, ' ') + "b\n" + std::string(128, ' ') + "c"},
    {"list entries carry the indentation",
     [] {
         // The indent block writes the blanks before the first marker; after the line feed between
         // entries, the second entry writes them itself.
         return in_section(nodes(
             indent(1, nodes(list({}, nodes(entry(nodes(text("a"))), entry(nodes(text("b")))))))));
     },
     "  \u2022 a\n  \u2022 b"},
    {"table cells joined by tabs, rows by line feeds",
     [] {
         auto cell = [](const char* value) {
             return block(block_id::table_entry, nodes(text(value)));
         };
         auto head = [](const char* value) {
             return block(block_id::table_heading_entry, nodes(text(value)));
         };
         // The line feed between "H2" and "a" comes from the heading part, as its single row is
         // also its last and adds none.
         return in_section(nodes(block(
             block_id::table,
             nodes(block(block_id::table_heading,
                         nodes(block(block_id::table_heading_row, nodes(head("H1"), head("H2"))))),
                   block(block_id::table_row, nodes(cell("a"), cell("b"))),
                   block(block_id::table_row, nodes(cell("c"), cell("d")))))));
     },
     "H1\tH2\na\tb\nc\td"},
    {"code box, quote and card between line feeds",
     [] {
         // The empty quote still writes both its line feeds, and neighbours are not merged: one
         // ends the code box, two are the quote's, one opens the card, four in all.
         return in_section(nodes(block(block_id::codebox, nodes(text("text"))),
                                 block(block_id::block_quote),
                                 block(block_id::card, nodes(text("c")))));
     },
     "\ntext\n\n\n\nc\n"},
    {"block outside the catalogue writes its children",
     [] { return in_section(nodes(block(14, nodes(text("kept"))))); }, "kept"},
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row by its name.
TEST(TextRenderer, RendersEachCase) {
    for (const Case& c : cases) {
        EXPECT_EQ(nivra_render_text::render_document(c.build()), c.expected) << c.name;
    }
}

// Names are trimmed and level 1 gives one tab. The unnamed section and the text node are skipped
// without leaving an empty line.
TEST(TextRenderer, SectionTitleOutline) {
    Document outline;
    Section intro;
    intro.name = " Intro ";
    Section details;
    details.id = 1;
    details.level = 1;
    details.name = "Details";
    Section unnamed;
    unnamed.id = 2;
    outline.children = nodes(Container{std::move(intro)}, Container{std::move(details)},
                             Container{std::move(unnamed)}, text("not a section"));
    EXPECT_EQ(nivra_render_text::render_section_titles(outline), "Intro\n\tDetails");
    EXPECT_EQ(nivra_render_text::render_section_titles(document({})), "");
}

}  // namespace
}  // namespace nivra
