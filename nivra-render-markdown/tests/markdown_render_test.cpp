/*
 * Renders node trees built by hand and compares the whole markdown output with an exact string.
 * Most tests collect `Case` values and pass them to `expect_cases`, which gives each tree to
 * `markdown`; that helper wraps it in one section and calls `render_document`. Tests about several
 * sections, an empty document or extreme depth build their `Document` directly. Since the full
 * string is compared, line breaks, prefixes and the absence of a final newline are all part of
 * what is checked.
 */
#include "render_markdown/markdown_render/actual_render_factory.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_core/renders/render_error.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;
using nivra_render_markdown::render_document;
using Values = std::vector<Value>;

// Gives a braced list the type `NodeList`, so that nested trees can be written inline as
// arguments.
NodeList list(NodeList nodes) {
    return nodes;
}

// One section holding the nodes, rendered as markdown.
std::string markdown(NodeList nodes) {
    // The metadata keeps its default value, so only the nodes can add to the output.
    Document document;
    document.children.push_back(section(0, std::move(nodes)));
    return render_document(document);
}

// A list entry with a single text child, the shape most list cases need.
Node entry(std::string text_value) {
    return block(block_id::bullet_entry, list({text(std::move(text_value))}));
}

// Sets only the first of the link's three parts; passing `std::nullopt` makes a link without a
// document part.
Value doc_link(std::optional<std::string> document) {
    return DocumentLink{std::move(document), std::nullopt, std::nullopt};
}

// One tree and its exact output. `name` is printed when the comparison fails, as the cases of a
// test share one assertion line.
struct Case {
    const char* name;
    NodeList nodes;
    std::string expected;
};

// Takes the cases by mutable reference because the nodes are moved out of them: a vector can be
// run only once. `EXPECT_EQ` does not stop the loop, so one failing case does not hide the later
// ones.
void expect_cases(std::vector<Case>& cases) {
    for (Case& c : cases) {
        EXPECT_EQ(markdown(std::move(c.nodes)), c.expected) << c.name;
    }
}

TEST(MarkdownRenderer, Lists) {
    std::vector<Case> cases;
    // The second value is the number of the first entry, and each entry then adds one: 3, 4, 5.
    cases.push_back({"decimal from 3",
                     list({block(block_id::bullet, list({entry("a"), entry("b"), entry("c")}),
                                 Values{BulletStyle::Decimal, std::int64_t{3}})}),
                     "3. a\n4. b\n5. c"});
    // Without a start value counting begins at 1, and the style gives "1." rather than "01.".
    cases.push_back({"leading zero style counts without zeros",
                     list({block(block_id::bullet, list({entry("a"), entry("b")}),
                                 Values{BulletStyle::DecimalLeadingZero})}),
                     "1. a\n2. b"});
    cases.push_back({"square",
                     list({block(block_id::bullet, list({entry("a"), entry("b")}),
                                 Values{BulletStyle::Square})}),
                     "- a\n- b"});
    // Both a list without a style and an entry without a list around it fall back to the dash.
    cases.push_back({"no style", list({block(block_id::bullet, list({entry("a")}))}), "- a"});
    cases.push_back({"entry outside a list", list({entry("a")}), "- a"});
    // The explicit break already puts `b` at a line start, so the entry must not add a newline of
    // its own; otherwise a blank line would split the list.
    cases.push_back({"entry after a line break starts the line",
                     list({block(block_id::bullet, list({entry("a"), line_break(), entry("b")}))}),
                     "- a\n- b"});
    // The start value -1 becomes 18446744073709551615 as an unsigned 64-bit number, and adding one
    // for the second entry wraps to 0.
    cases.push_back({"counter wraps at the maximum",
                     list({block(block_id::bullet, list({entry("a"), entry("b")}),
                                 Values{BulletStyle::Decimal, std::int64_t{-1}})}),
                     "18446744073709551615. a\n0. b"});
    // The inner list has its own style and must not disturb the outer count: `a` is 1, `x` gets a
    // dash after the indent's tab, and `b` goes on with 2.
    cases.push_back({"nested list counters are restored",
                     list({block(block_id::bullet,
                                 list({entry("a"),
                                       block(block_id::indent,
                                             list({block(block_id::bullet, list({entry("x")}))})),
                                       entry("b")}),
                                 Values{BulletStyle::Decimal})}),
                     "1. a\n\t- x\n2. b"});
    expect_cases(cases);
}

TEST(MarkdownRenderer, HeadingsTextAndPrefixes) {
    std::vector<Case> cases;
    // Levels count from zero, so level 2 gives three `#` signs and level 0 gives one.
    cases.push_back({"heading level 2 and escaped text",
                     list({heading(2), text("Hi"), line_break(), text("a*b")}), "### Hi\na\\*b"});
    cases.push_back({"heading level 0", list({heading(0), text("T")}), "# T"});
    // The flag on the line break selects "\r\n" instead of "\n".
    cases.push_back(
        {"tagline writes nothing", list({tagline(), text("t"), line_break(true)}), "t\r\n"});
    // The asterisk, both square brackets, the backslash, the underscore and the backtick get a
    // backslash; `#` and `<` pass unchanged.
    cases.push_back({"six escapes", list({text("*[\\]_` # <")}), "\\*\\[\\\\\\]\\_\\` # <"});
    // The same characters stay bare here, because markdown shows a backslash inside a fenced block
    // literally.
    cases.push_back({"no escapes in a code box",
                     list({block(block_id::codebox, list({text("*[\\]_`")}))}),
                     "```\n*[\\]_`\n```"});
    cases.push_back(
        {"quote prefix on every line",
         list({block(block_id::block_quote, list({text("a"), line_break(), text("b")}))}),
         "> a\n> b"});
    // Prefixes add up from the outermost block inwards, so the tab follows "> " on both lines.
    cases.push_back(
        {"tab after the quote prefix inside an indent",
         list({block(block_id::block_quote,
                     list({block(block_id::indent, list({text("a"), line_break(), text("b")}))}))}),
         "> \ta\n> \tb"});
    cases.push_back(
        {"nested indents",
         list({block(block_id::indent, list({block(block_id::indent, list({text("x")}))}))}),
         "\t\tx"});
    // The prefix is written when content begins a line, not when the line breaks. The break inside
    // the quote therefore leaves no stray "> ", and `after` starts its line with the block already
    // ended.
    cases.push_back(
        {"a quote ends with its block",
         list({block(block_id::block_quote, list({text("q"), line_break()})), text("after")}),
         "> q\nafter"});
    cases.push_back(
        {"card in a quote",
         list({block(block_id::block_quote, list({block(block_id::card, list({text("c")}))}))}),
         "> <div style=\"background: #f0f0f0; border: 1px solid #b0b0b0; "
         "border-radius: 0.3em; padding: 1em\">c</div>"});
    cases.push_back({"content kinds",
                     list({check(true), check(false), divider(), html("<b>x</b>")}),
                     "[x][ ]---<b>x</b>"});
    // The prefix must come before the opening `**`; were it left to the text, the line would read
    // "**> b".
    cases.push_back({"property start takes the prefix",
                     list({block(block_id::block_quote,
                                 list({text("a"), line_break(), property(property_id::bold),
                                       text("b"), terminator()}))}),
                     "> a\n> **b**"});
    // The closing mark is the first thing on the second line. It writes no prefix but uses up the
    // line start, so the `b` after it gets no "> " either.
    cases.push_back(
        {"a property end after a line break takes the line start",
         list({block(block_id::block_quote, list({property(property_id::bold), text("a"),
                                                  line_break(), terminator(), text("b")}))}),
         "> **a\n**b"});
    expect_cases(cases);
}

TEST(MarkdownRenderer, Tables) {
    std::vector<Case> cases;
    // The separator row follows the heading row and has one `---` for each heading cell, here two.
    cases.push_back(
        {"markdown table",
         list({block(
             block_id::table,
             list({block(block_id::table_heading,
                         list({block(
                             block_id::table_heading_row,
                             list({block(block_id::table_heading_entry, list({text("A")})),
                                   block(block_id::table_heading_entry, list({text("B")}))}))})),
                   block(block_id::table_row,
                         list({block(block_id::table_entry, list({text("1")})),
                               block(block_id::table_entry, list({text("2")}))})),
                   block(block_id::table_row,
                         list({block(block_id::table_entry, list({text("3")})),
                               block(block_id::table_entry, list({text("4")}))}))}))}),
         "| A | B |\n| --- | --- |\n| 1 | 2 |\n| 3 | 4 |"});
    // With no heading cells the count would be zero; one empty cell is written so that the
    // separator row still has a column.
    cases.push_back({"empty heading row still gets one cell",
                     list({block(block_id::table, list({block(block_id::table_heading_row)}))}),
                     "|  |\n| --- |"});
    // A markdown table cell cannot hold another table, so the outer table changes to HTML as well
    // as the inner one.
    cases.push_back(
        {"nested tables are both HTML",
         list(
             {block(block_id::table,
                    list({block(
                        block_id::table_row,
                        list({block(
                            block_id::table_entry,
                            list({block(block_id::table,
                                        list({block(block_id::table_row,
                                                    list({block(block_id::table_entry,
                                                                list({text("x")}))}))}))}))}))}))}),
         "<table>\n<tr><td><table>\n<tr><td>x</td></tr>\n</table></td></tr>\n</table>"});
    // The empty inner table is there only to force the HTML form, which brings out the `<thead>`
    // and `<th>` tags. It sits directly in the outer table, and no newline follows its end tag.
    cases.push_back({"HTML table heading",
                     list({block(block_id::table,
                                 list({block(block_id::table_heading,
                                             list({block(block_id::table_heading_row,
                                                         list({block(block_id::table_heading_entry,
                                                                     list({text("H")}))}))})),
                                       block(block_id::table, list({}))}))}),
                     "<table>\n<thead>\n<tr><th>H</th></tr>\n</thead>\n<table>\n</table></table>"});
    expect_cases(cases);
}

TEST(MarkdownRenderer, LinksImagesAndProperties) {
    std::vector<Case> cases;
    cases.push_back({"image without a location", list({image(Source{source::None{}})}), "![]()"});
    // A target with a blank is put in angle brackets, since markdown would otherwise end it at the
    // blank.
    cases.push_back({"image with a blank", list({image("my pic.png")}), "![](<my pic.png>)"});
    cases.push_back(
        {"image with a no-break space", list({image("a\u00a0b.png")}), "![](<a\u00a0b.png>)"});
    // 0xFF never occurs in UTF-8, and 0xE2 0x80 is a three-byte sequence cut short. The bytes are
    // copied unchanged, and the target gets no angle brackets.
    cases.push_back(
        {"invalid and truncated bytes are not white space",
         list({property(property_id::link, Values{str("a\xff\xe2\x80")}), text("t"), terminator()}),
         "[t](a\xff\xe2\x80)"});
    // Without an attribute the content is itself the address, so the short angle-bracket form is
    // enough; with one, the content becomes the label of a `mailto:` link.
    cases.push_back({"email without attribute",
                     list({property(property_id::email), text("a@b"), terminator()}), "<a@b>"});
    cases.push_back(
        {"email with attribute",
         list({property(property_id::email, Values{str("a@b")}), text("me"), terminator()}),
         "[me](mailto:a@b)"});
    cases.push_back(
        {"link with attribute",
         list({property(property_id::link, Values{str("https://x/a b")}), text("t"), terminator()}),
         "[t](<https://x/a b>)"});
    cases.push_back({"link from its content",
                     list({content_property(property_id::link), text("https://x"), terminator()}),
                     "<https://x>"});
    // A telephone without a number has nothing to link to, so only its content `n` remains.
    cases.push_back(
        {"telephone",
         list({property(property_id::telephone, Values{str("123")}), text("call"), terminator(),
               property(property_id::telephone), text("n"), terminator()}),
         "[call](tel:123)n"});
    cases.push_back({"document link",
                     list({property(property_id::document, Values{doc_link("my notes.nivra")}),
                           text("n"), terminator()}),
                     "[n](<my notes.nivra>)"});
    // No document part means no target: the brackets are left out as well, and the content stays.
    cases.push_back({"document link without a document part",
                     list({property(property_id::document, Values{doc_link(std::nullopt)}),
                           text("n"), terminator()}),
                     "n"});
    cases.push_back(
        {"document link from a string",
         list({property(property_id::document, Values{str("a.nivra")}), text("n"), terminator()}),
         "[n](a.nivra)"});
    cases.push_back(
        {"document? and document# write nothing around their content",
         list({property(property_id::document_filter, Values{str("f")}), text("x"), terminator(),
               content_property(property_id::document_select), text("y"), terminator()}),
         "xy"});
    // A colour without a value becomes `inherit`, and a custom colour gets its `#` from the
    // renderer. The badge sets the background rather than the text colour.
    cases.push_back(
        {"colours",
         list({property(property_id::color, Values{ColorValue{ColorName::Red}}), terminator(),
               property(property_id::color), terminator(),
               property(property_id::badge, Values{Value::custom_color("ff8800")}), terminator()}),
         "<span style=\"color: red\"></span><span style=\"color: inherit\"></span>"
         "<span style=\"background: #ff8800\"></span>"});
    // Terminators close the innermost open property first, so the marks mirror each other: `_~~`
    // and a backtick before `c`, the reverse after it. The bare id 40 gets the same plain span as
    // `fixed`.
    cases.push_back({"fixed texts",
                     list({property(property_id::italic), property(property_id::strikethrough),
                           property(property_id::code), text("c"), terminator(), terminator(),
                           terminator(), property(property_id::warning), terminator(),
                           property(property_id::font_name, Values{str("Arial")}), terminator(),
                           property(property_id::fixed), terminator(), property(40), terminator()}),
                     "_~~`c`~~_<span style=\"color: crimson\"></span>"
                     "<span style=\"font-family: Arial\"></span><span></span><span></span>"});
    // Double quotes become `&quot;` because the value stands inside a quoted attribute. A value
    // with a semicolon could add further style declarations, so the whole style is dropped and a
    // plain span keeps the text.
    cases.push_back(
        {"font values from the document",
         list({property(property_id::font_name, Values{str("\"Noto Sans\", serif")}), terminator(),
               property(property_id::font_name, Values{str("x; background-image:url(https://h/)")}),
               text("f"), terminator(), property(property_id::font_size, Values{str("12px")}),
               terminator(), property(property_id::font_size, Values{str("0;position:fixed")}),
               text("s"), terminator()}),
         "<span style=\"font-family: &quot;Noto Sans&quot;, serif\"></span><span>f</span>"
         "<span style=\"font-size: 12px\"></span><span>s</span>"});
    // The terminator still has to match the invalid property, and it writes nothing either.
    cases.push_back({"invalid elements write nothing",
                     list({invalid_property("zz"), text("c"), terminator()}), "c"});
    expect_cases(cases);
}

TEST(MarkdownRenderer, SectionsStartLinesAndBlocksRestoreTheState) {
    Document document;
    document.children.push_back(
        section(0, list({block(block_id::block_quote, list({text("q")})), line_break()})));
    // The newline before the heading comes from the first section's own line break. The quote has
    // ended by then, so its prefix does not reach this section.
    document.children.push_back(section(1, list({heading(1), text("Next")})));
    EXPECT_EQ(render_document(document), "> q\n## Next");
    EXPECT_EQ(render_document(Document{}), "");
}

TEST(MarkdownRenderer, DeepNesting) {
    // 300 levels lie below the limit of 1024, so this must render, with one "> " for each level on
    // the single line.
    Document parsed_depth;
    parsed_depth.children.push_back(
        section(0, list({nested_blocks(block_id::block_quote, 300, "x")})));
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        expected += "> ";
    }
    EXPECT_EQ(render_document(parsed_depth), expected + "x");

    // 100,000 levels are far beyond the limit; the walk has to stop with an error instead of
    // recursing until the stack runs out.
    Document hand_built;
    hand_built.children.push_back(nested_blocks(block_id::table, 100'000));
    try {
        (void)render_document(hand_built);
        // Reached only when rendering returns normally. The failure is recorded without leaving
        // the test, so the tree is still taken apart below.
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_STREQ(error.what(), "Nesting depth exceeds 1024 levels.");
    }
    // Stands after the `try` statement so that it runs whether rendering returned or threw
    // `RenderError`, and before `hand_built` goes out of scope with the deep tree still in it.
    dismantle(std::move(hand_built.children));
}

}  // namespace
}  // namespace nivra
