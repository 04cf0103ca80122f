/*
 * Compares two text renderings of small documents with exact expected strings: the annotated dump
 * of document_dump::render and the listing of to_display_text. Both tables hold functions that
 * build a document, and the tests render each one into a new string through the helpers dump and
 * display. Expected dump lines that carry a note are put together by noted, so its column rule has
 * to agree with the renderer's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/data/types.h"
#include "content/dump/display_text.h"
#include "content/dump/document_dump.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

std::string dump(const Document& document) {
    std::string out;
    document_dump::render(document, out);
    return out;
}
std::string display(const Document& document) {
    std::string out;
    to_display_text(document, out);
    return out;
}

// An annotated line: the text padded to column 44, or two blanks after a longer text.
std::string noted(const std::string& line, std::size_t characters, const std::string& note) {
    // The caller passes the character count because line.size() would count UTF-8 bytes. A line of
    // 2 characters gets 42 blanks and one of 41 gets 3; from 42 characters on the gap is two
    // blanks.
    const std::string gap = characters <= 41 ? std::string(44 - characters, ' ') : "  ";
    return line + gap + "\u2190 " + note + "\n";
}

struct Case {
    const char* name;
    // Called when the test runs, so no document is built while the static tables are initialised,
    // and a case can still alter its document before returning it.
    std::function<Document()> build;
    std::string expected;
};

const Case dump_cases[] = {
    {"empty document", [] { return in_section({}); }, ""},
    {"one empty line between sections",
     [] {
         // The first section has a single line break, so the empty line comes from the dump
         // itself. The last line ends in a newline although no line break node follows "b".
         return document(
             nodes(section(0, nodes(text("a"), line_break())), section(1, nodes(text("b")))));
     },
     "\"a\"\n\n\"b\"\n"},
    {"text around a property",
     [] {
         return in_section(nodes(text("Hello "), property(property_id::bold), text("world"),
                                 terminator(), text(" again"), line_break()));
     },
     "\"Hello \"\n<bold>\n    \"world\"\n" + noted("<>", 2, "closes <bold> (L2)") + "\" again\"\n"},
    {"list with attributes",
     [] {
         // The start value "3" is a string but prints without quotes, as it is a single word.
         // Bullet entries get no markup of their own, only an indented line each.
         return in_section(
             nodes(block(block_id::bullet,
                         nodes(block(block_id::bullet_entry, nodes(text("a"))),
                               block(block_id::bullet_entry, nodes(text("b")))),
                         std::vector<Value>{BulletStyle::Decimal, Value::string("3")})));
     },
     "<bullet decimal 3>\n    \"a\"\n    \"b\"\n" + noted("<>", 2, "closes <bullet> (L1)")},
    {"table entries on one line",
     [] {
         // The row becomes one line with its entries joined by <|>, and neither the row nor an
         // entry gets a closing line.
         return in_section(
             nodes(block(block_id::table,
                         nodes(block(block_id::table_row,
                                     nodes(block(block_id::table_entry, nodes(text("a"))),
                                           block(block_id::table_entry, nodes(text("b")))))))));
     },
     "<table>\n    \"a\"  <|>  \"b\"\n" + noted("<>", 2, "closes <table> (L1)")},
    {"property never closed in a block",
     [] {
         // The card ends while <italic> is still open, so a note without a <> marks the place. Its
         // four blanks of indentation count as characters: the gap is 40 and the arrow stays in
         // the same column.
         return in_section(
             nodes(block(block_id::card, nodes(property(property_id::italic), text("x")))));
     },
     "<card>\n    <italic>\n        \"x\"\n" +
         noted("    ", 4, "\u26A0 <italic> (L2) never closed - auto-closed here") +
         noted("<>", 2, "closes <card> (L1)")},
    {"stray terminator", [] { return in_section(nodes(terminator())); },
     noted("<>", 2, "\u26A0 closes NOTHING - stray terminator")},
    {"texts up to the line break stay unquoted after a heading or tagline",
     [] {
         // No line break follows the tagline, so the unquoted form reaches into <bold> and covers
         // "b" as well. Heading level 2 prints as three number signs, one more than the level.
         return in_section(nodes(LineProperty{Heading{2}}, text("Title"), line_break(),
                                 LineProperty{Tagline{}}, text("t"), property(property_id::bold),
                                 text("b"), terminator()));
     },
     "### Title\n@ t\n<bold>\n    b\n" + noted("<>", 2, "closes <bold> (L3)")},
    {"content forms on one pending line",
     [] {
         // None of these nodes ends the line, so all six share one, and the newline is added at
         // the end.
         return in_section(nodes(Content{Check{true}}, Content{Check{false}},
                                 Content{DividerLine{}}, Content{Html{"<b>"}},
                                 Content{Image{Source{source::File{"/a.png"}}}}, text("t")));
     },
     "<x true><x false><--->[html \"<b>\"]<image File { path: \"/a.png\" }>\"t\"\n"},
    {"attribute forms",
     [] {
         // A string is quoted only when it needs it: "two words" has a blank and gets quotes,
         // "one" does not. The invalid value is marked with a warning sign, and the link is
         // written in its text form without a third part.
         return in_section(
             nodes(property(property_id::badge,
                            std::vector<Value>{
                                true, ColorValue{ColorName::AliceBlue}, Value::custom_color("abc"),
                                std::int64_t{-4}, Value::string("two words"), Value::string("one"),
                                Value::invalid("x"), DocumentLink{"d", "f", std::nullopt}}),
                   terminator()));
     },
     "<badge true aliceblue abc -4 \"two words\" one \u26A0\"x\" d:?f>\n" +
         noted("<>", 2, "closes <badge> (L1)")},
    {"invalid element",
     [] {
         // An invalid element still opens a level: its text is indented, and the terminator closes
         // it by name. The 7 is the length of <Foo a>.
         return in_section(nodes(invalid_property("Foo", std::vector<Value>{Value::string("a")}),
                                 text("x"), terminator()));
     },
     noted("<Foo a>", 7, "\u26A0 invalid element - markup dropped, content kept") + "    \"x\"\n" +
         noted("<>", 2, "closes <Foo> (L1)")},
    {"the column rule counts characters, not bytes or display width",
     [] {
         // U+00E9 takes two bytes and U+6F22 three, yet each counts as one character. The first
         // line has 1 + 1 + 38 + 1 = 41 characters, the longest that is still padded; the other
         // has 42 and gets two blanks. The latter element is never closed at the top level, so its
         // note stands on a line with no text before it.
         return in_section(nodes(invalid_property("\u00E9" + std::string(38, 'x')), terminator(),
                                 invalid_property("\u6F22" + std::string(39, 'x'))));
     },
     noted("<\u00E9" + std::string(38, 'x') + ">", 41,
           "\u26A0 invalid element - markup dropped, content kept") +
         noted("<>", 2, "closes <\u00E9" + std::string(38, 'x') + "> (L1)") +
         noted("<\u6F22" + std::string(39, 'x') + ">", 42,
               "\u26A0 invalid element - markup dropped, content kept") +
         noted("", 0,
               "\u26A0 <\u6F22" + std::string(39, 'x') + "> (L3) never closed - auto-closed here")},
    {"document and section metadata",
     [] {
         Document doc = in_section(nodes(text("x")));
         doc.metadata.insert("title", "T");
         Metadata section_metadata;
         // Inserted as b before a but expected as a before b, so the output follows the keys and
         // not the order of insertion.
         section_metadata.insert("b", "2");
         section_metadata.insert("a", "1");
         // The section is boxed inside the container, so both layers are unwrapped to change it in
         // place.
         get<Box<Section>>(get<Container>(doc.children[0]))->metadata = section_metadata;
         return doc;
     },
     "<metadata>\n    title = T\n" + noted("<>", 2, "closes <metadata> (L1)") + "\n" +
         "<metadata>\n    a = 1\n    b = 2\n" + noted("<>", 2, "closes <metadata> (L5)") +
         "\"x\"\n"},
    {"identifiers outside the catalogue",
     [] { return in_section(nodes(block(14, nodes(property(31), text("x"), terminator())))); },
     "<?>\n    <?>\n        \"x\"\n" + noted("    <>", 6, "closes <?> (L2)") +
         noted("<>", 2, "closes <?> (L1)")},
};

TEST(DocumentDump, DumpsEachCase) {
    for (const Case& c : dump_cases) {
        EXPECT_EQ(dump(c.build()), c.expected) << c.name;
    }
}

// The display text lists the nodes one per line, indented by four blanks for each container level.
// An empty document still shows its document and section lines, whereas its dump is empty.
// Properties do not indent what follows them here.
const Case display_cases[] = {
    {"empty document", [] { return in_section({}); },
     "[Document : id: 0, name: \"D\"]\n    [Section : id: 0, level: 0, name: \"None\"]\n"},
    {"nodes of every kind",
     [] {
         // A line break made with true shows as \n\r and a plain one as \n, both as visible
         // characters before the real newline. The invalid element and its invalid attribute each
         // carry their own marker.
         Document doc = document(nodes(section(
             3,
             nodes(LineProperty{Heading{1}}, text("H"), line_break(true), LineProperty{Tagline{}},
                   line_break(), Content{Check{true}}, Content{DividerLine{}}, Content{Html{"<i>"}},
                   Content{Image{Source{source::File{"/a.png"}}}},
                   property(property_id::link, std::vector<Value>{Value::string("u")}),
                   terminator(), invalid_property("Foo", std::vector<Value>{Value::invalid("x")}),
                   block(block_id::bullet, nodes(block(block_id::bullet_entry, nodes(text("e")))),
                         std::vector<Value>{BulletStyle::Disc})))));
         // The reference matters: a copy of the section would leave the document, and so its
         // header line, unchanged.
         auto& s = *get<Box<Section>>(get<Container>(doc.children[0]));
         s.level = 1;
         s.name = "H";
         return doc;
     },
     "[Document : id: 0, name: \"D\"]\n"
     "    [Section : id: 3, level: 1, name: \"H\"]\n"
     "        <<Heading>> level: 1\n"
     "        \"H\"\n"
     "        \\n\\r\n"
     "        <<Tagline>>\n"
     "        \\n\n"
     "        [check: true]\n"
     "        [divider line]\n"
     "        [html] \"<i>\"\n"
     "        [image source: File { path: \"/a.png\" }]\n"
     "        <link \"u\">\n"
     "        <>\n"
     "        < [:invalid:] Foo  [:invalid:] \"x\">\n"
     "        [Block : bullet Bullet disc ]\n"
     "            [Block : bullet-entry ]\n"
     "                \"e\"\n"},
    {"attribute forms",
     [] {
         // Unlike the dump, this form puts the kind before each value and shows a named colour by
         // its hex digits.
         return in_section(nodes(property(
             property_id::badge, std::vector<Value>{false, ColorValue{ColorName::MidCyanBlue},
                                                    Value::custom_color("abc"), std::int64_t{7},
                                                    DocumentLink{"d", std::nullopt, "s"}})));
     },
     "[Document : id: 0, name: \"D\"]\n    [Section : id: 0, level: 0, name: \"None\"]\n"
     "        <badge Boolean false Color-Name #0080FF Color abc Integer 7 DocLink d:#s>\n"},
    {"metadata keys padded to 20 characters",
     [] {
         // Padding counts characters: the key of three characters and five bytes gets 17 blanks,
         // then two more before the value. A key longer than 20 is not cut and keeps the two
         // blanks. The accented key comes last because its first byte is greater than that of "t".
         Document doc = in_section({});
         doc.metadata.insert("title", "T");
         doc.metadata.insert("\u00E9t\u00E9", "summer");
         doc.metadata.insert("a-key-longer-than-twenty", "v");
         return doc;
     },
     "[Document : id: 0, name: \"D\"]\n"
     "    [Metadata : ]\n"
     "        a-key-longer-than-twenty  v\n"
     "        title                 T\n"
     "        \u00E9t\u00E9                   summer\n"
     "    [Section : id: 0, level: 0, name: \"None\"]\n"},
    {"identifiers outside the catalogue",
     [] { return in_section(nodes(block(14, nodes(property(31))))); },
     "[Document : id: 0, name: \"D\"]\n    [Section : id: 0, level: 0, name: \"None\"]\n"
     "        [Block : ? ]\n            <?>\n"},
};

TEST(DisplayText, WritesEachCase) {
    for (const Case& c : display_cases) {
        EXPECT_EQ(display(c.build()), c.expected) << c.name;
    }
}

TEST(DocumentDump, AppendsToTheOutput) {
    // Text already in the string shows that neither renderer clears it, and the second call
    // continues right after the first one's newline.
    std::string out = "kept|";
    document_dump::render(in_section(nodes(text("a"))), out);
    to_display_text(in_section({}), out);
    EXPECT_EQ(out,
              "kept|\"a\"\n[Document : id: 0, name: \"D\"]\n"
              "    [Section : id: 0, level: 0, name: \"None\"]\n");
}

}  // namespace
}  // namespace nivra
