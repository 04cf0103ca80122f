/*
 * Checks the full and short markup writers against exact output. Each row of a case table builds a
 * small document tree and carries the text expected from either writer; one test walks the table
 * and renders every document both ways. A second test feeds in block and property ids just past
 * the valid range and expects a RenderError with a precise message. Because whole strings are
 * compared, a change to a tag, an escape or a line feed in a writer shows up in each row that uses
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render_core/renders/render_error.h"
#include "render_markup/markup_render.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// A new lookup is created for every call, so no case depends on an earlier one. The signature must
// stay equal to that of short_form, since the error test puts both functions in one list.
std::string full(const Document& document) {
    return nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(), document);
}
std::string short_form(const Document& document) {
    return nivra_render_markup::render_short(nivra_render_markup::create_short_lookup(), document);
}

// The tree is built through a function, so it comes into being when its case runs and not while
// the static table is initialized. The name serves as the failure message.
struct Case {
    const char* name;
    std::function<Document()> build;
    std::string full;
    std::string short_form;
};

// Attributes come first here, the reverse of block(), so that a list's style reads ahead of its
// entries.
Node bullet(std::vector<Value> attributes, NodeList entries) {
    return block(block_id::bullet, std::move(entries), std::move(attributes));
}

Node entry(NodeList children) {
    return block(block_id::bullet_entry, std::move(children));
}

// In each row the first expected string belongs to the full writer and the second to the short
// one.
const Case cases[] = {
    {"empty document", [] { return tree::document({}); }, "", ""},
    {"document metadata with one entry",
     [] {
         // A single entry stays on the line of its tag, and one line feed parts the block from the
         // content.
         Document document = in_section(nodes(text("x")));
         document.metadata = tree::metadata({{"title", "Notes"}});
         return document;
     },
     "<metadata>title: Notes<>\nx", "<meta>title: Notes<>\nx"},
    {"document metadata with two entries in key order",
     [] {
         // Two entries switch to one line per entry. They go in as title, author and come out as
         // author, title. The line feed after the block is there although the section is empty.
         Document document = in_section({});
         document.metadata = tree::metadata({{"title", "T"}, {"author", "A"}});
         return document;
     },
     "<metadata>\nauthor: A\ntitle: T\n<>\n", "<meta>\nauthor: A\ntitle: T\n<>\n"},
    {"metadata escapes backslash and less-than",
     [] {
         // In keys and values a backslash is doubled and "<" gets a backslash, while ">" stays as
         // it is: "k<>" becomes "k\<>".
         Document document = in_section({});
         document.metadata = tree::metadata({{"path", "C:\\notes"}, {"k<>", "a<>b"}});
         return document;
     },
     "<metadata>\nk\\<>: a\\<>b\npath: C:\\\\notes\n<>\n",
     "<meta>\nk\\<>: a\\<>b\npath: C:\\\\notes\n<>\n"},
    {"section metadata after the last child, after a line feed",
     [] {
         // The reference reaches into the document's only section, so setting the metadata changes
         // the tree that is returned. "x" does not end its line, hence the line feed in front of
         // the block.
         Document document = in_section(nodes(text("x")));
         auto& section = *get<Box<Section>>(get<Container>(document.children[0]));
         section.metadata = tree::metadata({{"index", "1"}});
         return document;
     },
     "x\n<metadata>index: 1<>\n", "x\n<meta>index: 1<>\n"},
    {"section with empty metadata writes nothing",
     [] {
         // Metadata that is present but empty must give the same output as no metadata at all.
         Document document = in_section(nodes(text("x")));
         auto& section = *get<Box<Section>>(get<Container>(document.children[0]));
         section.metadata = Metadata{};
         return document;
     },
     "x", "x"},
    {"text escapes", [] { return in_section(nodes(text("#tag"), text("a<b>c\\d"), text("@x"))); },
     "\\#tag"
     "a\\<b>c\\\\d"
     "\\@x",
     "\\#tag"
     "a\\<b>c\\\\d"
     "\\@x"},
    {"line feed and carriage return inside a text",
     [] { return in_section(nodes(text("a\nb\rc"))); }, "a\\nb\\rc", "a\\nb\\rc"},
    {"html block", [] { return in_section(nodes(html("<br>\n#x\\"))); },
     "<html-block>\\<br>\n#x\\\\<>", "<html-block>\\<br>\n#x\\\\<>"},
    {"headings, taglines and line breaks",
     [] {
         // The heading argument counts from zero: 0 gives one "#" and 2 gives three.
         // line_break(true) writes a carriage return before the line feed.
         return in_section(nodes(heading(0), text("A"), line_break(), heading(2), text("B"),
                                 line_break(true), tagline(), text("t")));
     },
     "# A\n### B\r\n@ t", "# A\n### B\r\n@ t"},
    {"check boxes", [] { return in_section(nodes(check(true), check(false))); },
     "<checkbox true><checkbox>", "<check true><check>"},
    {"divider line", [] { return in_section(nodes(divider())); }, "<divider-line>", "<--->"},
    {"images",
     [] {
         // A source of None drops the blank after the tag name, while an empty path keeps it:
         // "<image>" against "<image >". The blank in "/a b/c.png" brings quotes; without quotes,
         // ">" and the backslash are escaped.
         return in_section(nodes(image("/a b/c.png"), image(Source{source::None{}}),
                                 image("a>b.png"), image("C:\\x.png"), image("")));
     },
     "<image \"/a b/c.png\"><image><image a\\>b.png><image C:\\\\x.png><image >",
     "<image \"/a b/c.png\"><image><image a\\>b.png><image C:\\\\x.png><image >"},
    {"string values",
     [] {
         // White space, "<", a double quote or a leading apostrophe puts a value in quotes. A lone
         // ">" is just escaped, and the apostrophe inside x'y changes nothing. The empty string
         // leaves two blanks in a row, and the invalid value is quoted like a string.
         return in_section(
             nodes(property(property_id::link,
                            std::vector<Value>{str("two words"), str("a>b"), str("a<b"), str(""),
                                               str("'quoted"), str("a<<b>>c"), str("say \"hi\""),
                                               str("x'y"), Value::invalid("bad word")}),
                   terminator()));
     },
     "<link \"two words\" a\\>b \"a\\<b\"  \"'quoted\" \"a\\<\\<b\\>\\>c\" \"say \\\"hi\\\"\" x'y "
     "\"bad word\"><>",
     "<l \"two words\" a\\>b \"a\\<b\"  \"'quoted\" \"a\\<\\<b\\>\\>c\" \"say \\\"hi\\\"\" x'y "
     "\"bad word\"><>"},
    {"other values",
     [] {
         // Both expected strings are equal because none of these value types depends on the name
         // set. The link is quoted as a whole because of the blank in "a b".
         return in_section(
             nodes(property(property_id::badge,
                            std::vector<Value>{
                                true, false, std::int64_t{-12}, ColorValue{ColorName::AliceBlue},
                                ColorValue{ColorName::RebeccaPurple}, Value::custom_color("80ff00"),
                                DocumentLink{"a b", "f", std::nullopt}}),
                   terminator()));
     },
     "<badge true false -12 alice-blue rebeccapurple #80ff00 \"a b:?f\"><>",
     "<badge true false -12 alice-blue rebeccapurple #80ff00 \"a b:?f\"><>"},
    {"list styles",
     [] {
         // Only the short writer turns the asterisk and dash styles into signs; decimal remains a
         // word. A line feed stands between entries but not after the last, and a list without
         // entries still gets its closing "<>".
         return in_section(nodes(bullet({BulletStyle::Decimal, str("3")},
                                        nodes(entry(nodes(text("a"))), entry(nodes(text("b"))))),
                                 bullet({BulletStyle::Asterisk}, nodes(entry(nodes(text("c"))))),
                                 bullet({BulletStyle::Dash}, {})));
     },
     "<bullet decimal 3>a\nb<><bullet asterisk>c<><bullet dash><>",
     "<* decimal 3>a\nb<><* *>c<><* -><>"},
    {"table with heading, multi-line and single-line cells",
     [] {
         auto cell = [](NodeList children) {
             return block(block_id::table_entry, std::move(children));
         };
         auto heading_cell = [](NodeList children) {
             return block(block_id::table_heading_entry, std::move(children));
         };
         // Only the first cell of the first body row is wrapped in "<col>", because it holds a
         // line break; c, d and e stay bare. "<|>" parts cells within a row and a line feed parts
         // rows, including the last heading row from the body, where it follows the heading's
         // "<>".
         return in_section(
             nodes(block(block_id::table,
                         nodes(block(block_id::table_heading,
                                     nodes(block(block_id::table_heading_row,
                                                 nodes(heading_cell(nodes(text("H1"))),
                                                       heading_cell(nodes(text("H2"))))),
                                           block(block_id::table_heading_row,
                                                 nodes(heading_cell(nodes(text("H3")))))),
                                     std::vector<Value>{str("inverse")}),
                               block(block_id::table_row,
                                     nodes(cell(nodes(text("a"), line_break(), text("b"))),
                                           cell(nodes(text("c"))), cell(nodes(text("d"))))),
                               block(block_id::table_row, nodes(cell(nodes(text("e")))))),
                         std::vector<Value>{str("grid"), ColorValue{ColorName::Red}})));
     },
     "<table grid red><heading inverse>H1<|>H2\nH3<>\n<col>a\nb<><|>c<|>d\ne<>",
     "<t grid red><h inverse>H1<|>H2\nH3<>\n<col>a\nb<><|>c<|>d\ne<>"},
    {"empty cells and cells that begin with a standalone heading are wrapped",
     [] {
         // The first row shows where "<|>" goes: it stands before the bare x, but not before the
         // empty third cell, whose own "<col>" already starts a new cell.
         auto cell = [](NodeList children) {
             return block(block_id::table_entry, std::move(children));
         };
         // A standalone heading shares its tag with a table heading. Without the wrapping column,
         // the second row would open just as a heading part does.
         Node standalone =
             block(block_id::standalone_heading,
                   nodes(block(block_id::table_heading_row,
                               nodes(block(block_id::table_heading_entry, nodes(text("h")))))));
         return in_section(nodes(block(
             block_id::table,
             nodes(block(block_id::table_row, nodes(cell({}), cell(nodes(text("x"))), cell({}))),
                   block(block_id::table_row,
                         nodes(cell(nodes(std::move(standalone))), cell(nodes(text("y")))))))));
     },
     "<table><col><><|>x<col><>\n<col><heading>h<><><|>y<>",
     "<t><col><><|>x<col><>\n<col><h>h<><><|>y<>"},
    {"a tag line behind other content follows an empty metadata block",
     [] { return in_section(nodes(text("x"), tagline(), text("t"), line_break(), tagline())); },
     "x<metadata><>\n@ t\n@ ", "x<meta><>\n@ t\n@ "},
    {"terminators that a list entry's end puts back are left to it",
     [] {
         // This lambda hides the helper of the same name above and builds the same block.
         auto entry = [](NodeList children) {
             return block(block_id::bullet_entry, std::move(children));
         };
         // The three entries differ in what precedes the property's terminator. After a check box
         // or a nested list no "<>" is written for it; after plain text it is, as in
         // "<italic>b<>". The two "<>" at the end therefore close the inner and the outer list,
         // not the link.
         return in_section(nodes(block(
             block_id::bullet,
             nodes(entry(nodes(property(property_id::bold), text("a"), check(false), terminator())),
                   entry(nodes(property(property_id::italic), text("b"), terminator())),
                   entry(nodes(property(property_id::link), text("c"),
                               block(block_id::bullet, nodes(entry(nodes(text("x"))))),
                               terminator()))))));
     },
     "<bullet><bold>a<checkbox>\n<italic>b<>\n<link>c<bullet>x<><>",
     "<*><b>a<check>\n<i>b<>\n<l>c<*>x<><>"},
    {"blocks by name",
     [] {
         // Blocks without children still write their opening and closing marks. The row and cell
         // inside the standalone heading add no markup of their own, so only "h" appears between
         // its tags.
         return in_section(nodes(
             block(block_id::block, nodes(text("a"))), block(block_id::block_quote),
             block(block_id::card, {}, std::vector<Value>{ColorValue{ColorName::Red}}),
             block(block_id::codebox),
             block(block_id::indent, {}, std::vector<Value>{std::int64_t{2}}),
             block(block_id::standalone_heading,
                   nodes(block(block_id::table_heading_row,
                               nodes(block(block_id::table_heading_entry, nodes(text("h")))))))));
     },
     "<block>a<><blockquote><><card red><><codebox><><indent 2><><heading>h<>",
     "<{}>a<><bq><><card red><><cb><><in 2><><h>h<>"},
    {"property names",
     [] {
         // In the short form a colour property is written as its value alone, "<red>", where the
         // full form has "<color red>". Each terminator here writes its "<>", even straight after
         // the opening tag.
         return in_section(
             nodes(property(property_id::strikethrough), text("s"), terminator(),
                   property(property_id::highlight), terminator(), property(property_id::telephone),
                   terminator(),
                   property(property_id::color, std::vector<Value>{ColorValue{ColorName::Red}}),
                   terminator(), property(property_id::document_filter), terminator()));
     },
     "<strike>s<><highlight><><telephone><><color red><><document?><>",
     "<->s<><hl><><tel><><red><><doc?><>"},
    {"a property that takes its content is written like any other",
     [] { return in_section(nodes(content_property(property_id::link), text("x"), terminator())); },
     "<link>x<>", "<l>x<>"},
    {"properties that take their content nested in one another",
     [] {
         // The terminators close from the inside out: the first two end bold and email, then "c"
         // still belongs to the link until the third.
         return in_section(nodes(content_property(property_id::link), text("a"),
                                 content_property(property_id::email), property(property_id::bold),
                                 text("b"), terminator(), terminator(), text("c"), terminator()));
     },
     "<link>a<email><bold>b<><>c<>", "<l>a<email><b>b<><>c<>"},
    {"invalid property keeps its content only",
     [] {
         // There is one more terminator than there are properties. Neither the invalid property's
         // own terminator nor the surplus one may leave a "<>" behind.
         return in_section(nodes(invalid_property("Foo"), text("x"), terminator(), terminator()));
     },
     "x", "x"},
    {"a section that is not the first starts on its own line",
     [] {
         // The line feed between sections is added only where it is needed. The first section
         // already ends with a line break and gets no second one, while the card and the HTML
         // block do not end their line, so one is put before "# C" and "# D".
         return tree::document(
             nodes(section(0, nodes(text("a"), line_break())),
                   section(1, nodes(heading(0), text("B"), line_break(),
                                    block(block_id::card, nodes(text("c"))))),
                   section(2, nodes(heading(0), text("C"), line_break(), html("<p>"))),
                   section(3, nodes(heading(0), text("D")))));
     },
     "a\n# B\n<card>c<>\n# C\n<html-block>\\<p><>\n# D",
     "a\n# B\n<card>c<>\n# C\n<html-block>\\<p><>\n# D"},
};

TEST(MarkupWriter, WritesEachCaseInBothNameSets) {
    for (const Case& c : cases) {
        // Both writers get the same const document. The checks are non-fatal, so one run reports
        // every failing case.
        const Document document = c.build();
        EXPECT_EQ(full(document), c.full) << c.name;
        EXPECT_EQ(short_form(document), c.short_form) << c.name;
    }
}

TEST(MarkupWriter, IdentifiersOutsideTheCatalogueEndWithTheInternalError) {
    struct IdCase {
        const char* name;
        Node node;
        const char* message;
    };
    // 14 and 31 are the first ids past the last valid ones, 13 and 30. Adding a block or property
    // id to the catalogue means moving these numbers and the ranges in the messages.
    const IdCase id_cases[] = {
        {"block 14", block(14), "Block id 14 is out of range (0 - 13)."},
        {"property 31", property(31), "ElementProperty id 31 is out of range (0 - 30)."},
    };
    for (const IdCase& c : id_cases) {
        // The case is const, so its node is copied into the list and the table entry stays intact.
        const Document document = in_section(nodes(c.node));
        // The braces form a list of function pointers, which compiles only while both helpers have
        // the same type.
        for (const auto& render : {full, short_form}) {
            try {
                render(document);
                // Reached only if the writer returned normally. The failure is recorded and the
                // loop goes on to the next writer.
                ADD_FAILURE() << c.name << ": no error";
            } catch (const RenderError& error) {
                // Compares the characters of the message, not the pointers. An exception of
                // another type is not caught here and ends the test as a failure.
                EXPECT_STREQ(error.what(), c.message) << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace nivra
