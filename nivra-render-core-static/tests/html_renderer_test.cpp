/*
 * Pins the exact HTML written for blocks, properties, content and images. Node lists are built by
 * hand with numeric ids, rendered with the page lookup and compared as whole strings, so a change
 * in attribute order or spacing shows up too. Separate tests cover escaping, URL schemes, the
 * image addresses of page and window, and the errors for ids out of range. Most cases sit in
 * tables that expect_cases runs, and some use the window renderer from create_renderer.
 */
#include "render_core/html/html_renderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_core/html/html_text.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;
using nivra_render_core_static::create_html_lookup;
using nivra_render_core_static::create_renderer;

using Values = std::vector<Value>;

// Gives a braced list of nodes the type NodeList at the point of use.
NodeList list(NodeList nodes) {
    return nodes;
}

// Renders the nodes with the page lookup of a document without a source.
std::string render_page_html(const NodeList& nodes) {
    // Built anew on each call, so no case can depend on one rendered before it.
    const RendererCore core(create_html_lookup(Document{}));
    return core.render_all(nodes);
}

Value color(ColorName name) {
    return ColorValue{name};
}
// A part given as nullopt is absent and leaves no trace in the address, which differs from an
// empty text.
Value doc_link(std::optional<std::string> document, std::optional<std::string> filter,
               std::optional<std::string> select) {
    return DocumentLink{std::move(document), std::move(filter), std::move(select)};
}

// The nodes are rendered as one list, and expected is the complete output, not a fragment of it.
struct Case {
    const char* name;
    NodeList nodes;
    std::string expected;
};

// Uses EXPECT, so one wrong case does not hide the ones after it; the name tells which row failed.
void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(render_page_html(c.nodes), c.expected) << c.name;
    }
}

// Heading levels count from 0, so level 0 gives h1. The heading is closed by the line break, which
// puts the end tag before the newline.
TEST(HtmlRenderer, SectionWithHeadingAndEscapedText) {
    const NodeList nodes =
        list({section(0, list({heading(0), text("Title"), line_break(), text("a<b & c")}))});
    const RendererCore core(create_html_lookup(Document{}));
    // render_children returns one text per container, here a single section.
    EXPECT_EQ(core.render_children(nodes),
              std::vector<std::string>{"<section id=\"0\"><h1>Title</h1>\na&lt;b &amp; "
                                       "c</section>"});
}

// The first argument of block is the block id. As the expected tags show, 2 is a list and 3 its
// item, 7 a table, 8 and 9 a row and its cell, 10 a table heading, 11 and 12 a heading row and its
// cell, and 13 a heading that brings its own table.
TEST(HtmlRenderer, BlockElements) {
    std::vector<Case> cases;
    cases.push_back({"bullet decimal from 3",
                     list({block(2, list({block(3, list({text("a")}))}),
                                 Values{BulletStyle::Decimal, std::int64_t{3}})}),
                     "<ol style=\"list-style-type: decimal;\" start=\"3\"><li>a</li></ol>"});
    // A letter is turned into its place in the alphabet: "c" is the third, so the list starts at
    // 3.
    cases.push_back({"bullet upper alpha from a letter",
                     list({block(2, {}, Values{BulletStyle::UpperAlpha, str("c")})}),
                     "<ol style=\"list-style-type: upper-alpha;\" start=\"3\"></ol>"});
    // Without a start value the attribute is left out and the browser counts from 1.
    cases.push_back({"bullet ordered without a start",
                     list({block(2, {}, Values{BulletStyle::LowerRoman})}),
                     "<ol style=\"list-style-type: lower-roman;\"></ol>"});
    // The dash is drawn by a style sheet class, unlike the other bullets, which use
    // list-style-type.
    cases.push_back({"bullet dash", list({block(2, {}, Values{BulletStyle::Dash})}),
                     "<ul class=\"dash\"></ul>"});
    cases.push_back({"bullet square", list({block(2, {}, Values{BulletStyle::Square})}),
                     "<ul style=\"list-style-type: square;\"></ul>"});
    // An explicit None gives a bare list, whereas the next case, without attributes, gets the
    // class "default".
    cases.push_back({"bullet none", list({block(2, {}, Values{BulletStyle::None})}), "<ul></ul>"});
    cases.push_back({"bullet without attributes", list({block(2)}), "<ul class=\"default\"></ul>"});
    // Strings become class names, joined by a blank in the order given.
    cases.push_back({"table grid striped",
                     list({block(7, {}, Values{str("grid"), str("striped")})}),
                     "<table class=\"grid striped\"></table>"});
    // A coloured table without a class of its own is given pad-t1.
    cases.push_back({"table red", list({block(7, {}, Values{color(ColorName::Red)})}),
                     "<table style=\"background-color: red;\" class=\"pad-t1\"></table>"});
    // The last colour wins, so red gives way to the custom one. Since a class is named, pad-t1 is
    // not added.
    cases.push_back(
        {"table last colour and a class",
         list({block(7, {},
                     Values{color(ColorName::Red), str("row"), Value::custom_color("0a0b0c")})}),
         "<table style=\"background-color: #0a0b0c;\" class=\"row\"></table>"});
    // Block 10 takes the colour but no pad-t1, unlike the tables and block 13. This named colour
    // is written as a hex value, while red above keeps its CSS name.
    cases.push_back({"table heading red",
                     list({block(10, {}, Values{color(ColorName::MidCyanBlue)})}),
                     "<thead style=\"background-color: #0080FF;\"></thead>"});
    // An integer means nothing to a table and adds no attribute.
    cases.push_back(
        {"table integer only", list({block(7, {}, Values{std::int64_t{2}})}), "<table></table>"});
    cases.push_back({"standalone heading without attributes", list({block(13)}),
                     "<table><thead></thead></table>"});
    // Colour and class go on the inner thead, not on the table around it.
    cases.push_back(
        {"standalone heading red", list({block(13, {}, Values{color(ColorName::Red)})}),
         "<table><thead style=\"background-color: red;\" class=\"pad-t1\"></thead></table>"});
    // A row without cells is filled with one cell, and an empty cell holds a newline. That is why
    // block 8 on its own and block 8 around an empty 9 give the same output.
    cases.push_back({"empty row and cells",
                     list({block(7, list({block(8), block(8, list({block(9)})), block(11),
                                          block(11, list({block(12)}))}))}),
                     "<table><tr><td>\n</td></tr><tr><td>\n</td></tr><tr><th>\n</th></tr>"
                     "<tr><th>\n</th></tr></table>"});
    // Without a number the indent is 1em; the next case shows that a negative one keeps its sign.
    cases.push_back({"indent default", list({block(6)}),
                     "<div class=\"indent\" style=\"margin-left: 1em;\"></div>"});
    cases.push_back({"indent -2", list({block(6, {}, Values{std::int64_t{-2}})}),
                     "<div class=\"indent\" style=\"margin-left: -2em;\"></div>"});
    // The given class follows the fixed class "block" and does not replace it.
    cases.push_back({"block with a class", list({block(0, {}, Values{str("wide")})}),
                     "<div class=\"block wide\"></div>"});
    // A quote uses the colour for its border, where the codebox below uses it for its background.
    cases.push_back({"block quote coloured",
                     list({block(1, list({text("q")}), Values{color(ColorName::Blue)})}),
                     "<blockquote style=\"border-color: blue;\">q</blockquote>"});
    cases.push_back({"card plain and codebox coloured",
                     list({block(4), block(5, {}, Values{color(ColorName::Black)})}),
                     "<div class=\"card\"></div><div class=\"codebox\" style=\"background-color: "
                     "black;\"></div>"});
    expect_cases(cases);
}

// The first argument of property is the property id, and its values are the attributes.
// content_property makes an element that takes its value from the text up to its terminator, if
// its renderer reads content.
TEST(HtmlRenderer, PropertyAndContentElements) {
    std::vector<Case> cases;
    // Level 6 falls back to bold, and level 7 writes no tags. No line break follows, so the end of
    // the list closes the element.
    cases.push_back({"heading level 6", list({heading(6), text("h")}), "<b>h</b>"});
    cases.push_back({"heading level 7", list({heading(7), text("h")}), "h"});
    // As with headings, the span is closed before the newline is written.
    cases.push_back({"tagline", list({tagline(), text("t"), line_break()}),
                     "<span class=\"tagline\">t</span>\n"});
    cases.push_back({"line break with carriage return", list({line_break(true)}), "\r\n"});
    cases.push_back({"check boxes", list({check(true), check(false)}),
                     "<input type=\"checkbox\" checked><input type=\"checkbox\">"});
    cases.push_back({"divider", list({divider()}), "<hr>"});
    cases.push_back({"style span without attribute", list({property(21), terminator()}),
                     "<span style=\"color: ;\"></span>"});
    cases.push_back({"font name",
                     list({property(4, Values{str("Arial")}), text("f"), terminator()}),
                     "<span style=\"font-family: Arial;\">f</span>"});
    // The quotes of the family name are written as entities because the style attribute is itself
    // in double quotes.
    cases.push_back({"font name list with quotes",
                     list({property(4, Values{str("\"Noto Sans\", serif")}), terminator()}),
                     "<span style=\"font-family: &quot;Noto Sans&quot;, serif;\"></span>"});
    // The value is no font family list, so the whole style attribute is dropped; the span and its
    // content stay.
    cases.push_back({"font name carrying a declaration of its own",
                     list({property(4, Values{str("x; background-image:url(https://h/)")}),
                           text("f"), terminator()}),
                     "<span>f</span>"});
    cases.push_back({"font size", list({property(5, Values{str("120%")}), text("s"), terminator()}),
                     "<span style=\"font-size: 120%;\">s</span>"});
    // "0" alone would be a size, but the text after it makes the value unfit, and no part of it is
    // kept.
    cases.push_back({"font size carrying a declaration of its own",
                     list({property(5, Values{str("0;position:fixed")}), text("s"), terminator()}),
                     "<span>s</span>"});
    // The text 12px is a fit size, yet the span has no style: this element takes its size from an
    // attribute, not from its content.
    cases.push_back({"font size from its content is still its attribute",
                     list({content_property(5), text("12px"), terminator()}), "<span>12px</span>"});
    cases.push_back({"badge", list({property(20, Values{color(ColorName::Red)}), terminator()}),
                     "<span class=\"badge\" style=\"background-color: red;\"></span>"});
    // Three properties are open at once, and the terminators close them from the inside out.
    cases.push_back({"tags and class spans",
                     list({property(0), property(12), property(18), text("x"), terminator(),
                           terminator(), terminator()}),
                     "<strong><del><span class=\"tag\">x</span></del></strong>"});
    // The parts are percent-encoded one by one, so the "&" inside the filter becomes %26 and
    // cannot be read as the start of another parameter.
    cases.push_back({"document link from an attribute",
                     list({property(24, Values{doc_link("a b.nivra", "x&y", std::nullopt)}),
                           text("t"), terminator()}),
                     "<a class=\"link\" href=\"nivra:a%20b.nivra?filter=x%26y\">t</a>"});
    // The first parameter is introduced by "?" and the second by "&".
    cases.push_back({"document link with all three parts",
                     list({property(24, Values{doc_link("d", "f", "s 1")}), terminator()}),
                     "<a class=\"link\" href=\"nivra:d?filter=f&select=s%201\"></a>"});
    // Without a document there is no "nivra:" in front, and the selection takes the "?" since no
    // filter precedes it.
    cases.push_back({"document link with a selection only",
                     list({property(24, Values{doc_link(std::nullopt, std::nullopt, "Intro #2")}),
                           terminator()}),
                     "<a class=\"link\" href=\"?select=Intro%20%232\"></a>"});
    // A link value without parts still writes an empty href. The next case holds a plain string
    // instead of a link value and gets no href at all.
    cases.push_back({"document link with no parts",
                     list({property(24, Values{doc_link(std::nullopt, std::nullopt, std::nullopt)}),
                           terminator()}),
                     "<a class=\"link\" href=\"\"></a>"});
    cases.push_back({"document link without a link attribute",
                     list({property(24, Values{str("x")}), terminator()}),
                     "<a class=\"link\"></a>"});
    // The content is split at ":?" and ":#" into document, filter and selection: "notes.nivra", "a
    // b" and "s". The visible text stays as it was typed.
    cases.push_back({"document link from its content",
                     list({content_property(24), text("notes.nivra:?a b:#s"), terminator()}),
                     "<a class=\"link\" href=\"nivra:notes.nivra?filter=a%20b&select=s\">"
                     "notes.nivra:?a b:#s</a>"});
    // A value marked invalid still serves as the filter, and its apostrophe becomes an entity.
    cases.push_back({"filter link from an attribute, invalid included",
                     list({property(25, Values{Value::invalid("a'b")}), terminator()}),
                     "<a class=\"link\" href=\"?filter=a&#39;b\"></a>"});
    // The slash is encoded in the address but not in the visible text.
    cases.push_back({"select link from its content",
                     list({content_property(26), text("x/y"), terminator()}),
                     "<a class=\"link\" href=\"?select=x%2Fy\">x/y</a>"});
    cases.push_back({"select link without attributes", list({property(26), terminator()}),
                     "<a class=\"link\"></a>"});
    cases.push_back({"email from its content",
                     list({content_property(27), text("a@b"), terminator()}),
                     "<a href=\"mailto:a@b\">a@b</a>"});
    // A telephone number goes into the address as given, with the blank kept.
    cases.push_back({"telephone from an attribute",
                     list({property(29, Values{str("+1 2")}), text("call"), terminator()}),
                     "<a href=\"tel:+1 2\">call</a>"});
    cases.push_back({"link from its content",
                     list({content_property(28), text("https://a.b"), terminator()}),
                     "<a class=\"link\" href=\"https://a.b\">https://a.b</a>"});
    // The outer address takes in the text of the inner link, giving "abc", while the inner one
    // sees only its own "b". The inner terminator must not end the outer collection.
    cases.push_back({"nested links from their content",
                     list({content_property(28), text("a"), content_property(28), text("b"),
                           terminator(), text("c"), terminator()}),
                     "<a class=\"link\" href=\"abc\">a<a class=\"link\" href=\"b\">b</a>c</a>"});
    // An invalid element writes nothing for itself, but its terminator is still used up by it.
    cases.push_back({"invalid element keeps its content",
                     list({invalid_property("zz"), text("c"), terminator()}), "c"});
    expect_cases(cases);
}

// Covers values that hold markup characters or script addresses. Quotes are escaped inside
// attributes, where they would end the value, and stay as they are in running text.
TEST(HtmlRenderer, EscapingAndDangerousSchemes) {
    std::vector<Case> cases;
    // With the quotes as entities the whole text remains the value of href and adds no attribute
    // to the tag.
    cases.push_back({"quote in a link attribute",
                     list({property(28, Values{str("x\" onmouseover=\"alert(1)")}), terminator()}),
                     "<a class=\"link\" href=\"x&quot; onmouseover=&quot;alert(1)\"></a>"});
    cases.push_back({"ampersand in a link",
                     list({property(28, Values{str("https://a.b/?q=1&r=2")}), terminator()}),
                     "<a class=\"link\" href=\"https://a.b/?q=1&amp;r=2\"></a>"});
    // Each address is tried as a link attribute, as link content and as an image source. They vary
    // in letter case, a leading blank and a tab inside the name.
    for (const char* address :
         {"javascript:alert(1)", " JaVa\tScript:x", "vbscript:x", "data:text/html,x"}) {
        cases.push_back({"dangerous link attribute",
                         list({property(28, Values{str(address)}), terminator()}),
                         "<a class=\"link\" href=\"\"></a>"});
        // Only the address is emptied; the reader still sees the text. These addresses hold no
        // character that text escaping changes, so they can be compared as they are.
        cases.push_back({"dangerous link content",
                         list({content_property(28), text(address), terminator()}),
                         std::string("<a class=\"link\" href=\"\">") + address + "</a>"});
        cases.push_back({"dangerous image", list({image(address)}), "<img src=\"\" />"});
    }
    // The same text appears twice: its quote is escaped in the data attribute and plain in the
    // span.
    cases.push_back({"address content with a quote",
                     list({content_property(22), text("5\" Main St"), terminator()}),
                     "<span class=\"address\" data=\"5&quot; Main St\">5\" Main St</span>"});
    cases.push_back({"coordinates attribute",
                     list({property(23, Values{str("<1,2>")}), terminator()}),
                     "<span class=\"coordinates\" data=\"&lt;1,2&gt;\"></span>"});
    cases.push_back({"table class", list({block(7, {}, Values{str("a<b")})}),
                     "<table class=\"a&lt;b\"></table>"});
    // The text of a custom colour is not checked for hex digits but escaped behind the "#".
    cases.push_back({"custom colour text",
                     list({block(7, {}, Values{Value::custom_color("1\"2")})}),
                     "<table style=\"background-color: #1&quot;2;\" class=\"pad-t1\"></table>"});
    cases.push_back({"block class", list({block(0, {}, Values{str("x\"y")})}),
                     "<div class=\"block x&quot;y\"></div>"});
    cases.push_back({"html content unchanged", list({html("<b>x</b>")}), "<b>x</b>"});
    // Text content escapes the angle brackets and the ampersand and leaves both kinds of quotes
    // alone.
    cases.push_back(
        {"text content keeps quotes", list({text("\"it's\" <&>")}), "\"it's\" &lt;&amp;&gt;"});
    cases.push_back(
        {"image location escaped", list({image("a\"b.png")}), "<img src=\"a&quot;b.png\" />"});
    expect_cases(cases);
}

// Blanks and control characters in front of the scheme are skipped, and tabs and line breaks
// inside it are ignored, so "java\\rscript:x" counts. A blank inside does not, as "java script:x"
// shows. The colon is required, and the scheme has to stand at the very start, which clears
// "./javascript:x" and "xjavascript:x".
TEST(HtmlText, SchemeCheckReadsAsABrowserDoes) {
    struct SchemeCase {
        const char* url;
        bool dangerous;
    };
    const std::vector<SchemeCase> cases = {
        {"javascript:alert(1)", true},
        {"JAVASCRIPT:x", true},
        {"\x01\x1f java\nscript:x", true},
        {"java\rscript:x", true},
        {"vbscript:x", true},
        {"data:text/html,x", true},
        {" dAtA:x", true},
        {"https://a.b", false},
        {"mailto:a@b", false},
        {"javascript", false},
        {"./javascript:x", false},
        {"java script:x", false},
        {"xjavascript:x", false},
        {"", false},
        {"notes.png", false},
        {"data", false},
    };
    for (const SchemeCase& c : cases) {
        EXPECT_EQ(html_text::has_dangerous_scheme(c.url), c.dangerous) << c.url;
    }
}

// One image in one document, with the tag expected from each of the two ways of rendering it.
struct ImageCase {
    const char* name;
    Source document_source;
    Source image_source;
    std::string page;    // `<img>` of the page lookup
    std::string window;  // `<img>` of the window renderer
};

// Also used for web addresses in the table below, so a file source may hold a URL.
Source file(const char* path) {
    return source::File{path};
}

TEST(HtmlRenderer, ImageLocations) {
    const Source none = source::None{};
    // The page uses addresses relative to itself and puts the document's name without its
    // extension in front: "notes/img/a.png". The window puts the asset prefix and the document's
    // folder before that and percent-encodes the segments, so "#1" becomes "%231". For a ".md"
    // file the window leaves the name out, but not for ".MD", as the case must match. Absolute
    // paths skip the document's folder, web images stay unchanged, and an image without a source
    // writes nothing.
    const std::vector<ImageCase> cases = {
        {"page and window of a markup file", file("/docs/notes.nivra"), file("img/a.png"),
         "<img src=\"notes/img/a.png\" />",
         "<img src=\"asset://localhost/docs/notes/img/a.png\" />"},
        {"web image unchanged", file("/docs/notes.nivra"), file("https://x/y.png"),
         "<img src=\"https://x/y.png\" />", "<img src=\"https://x/y.png\" />"},
        {"markdown file", file("/docs/read.md"), file("a.png"), "<img src=\"read/a.png\" />",
         "<img src=\"asset://localhost/docs/a.png\" />"},
        {"markdown extension compared exactly", file("/docs/read.MD"), file("a.png"),
         "<img src=\"read/a.png\" />", "<img src=\"asset://localhost/docs/read/a.png\" />"},
        {"segments are percent-encoded", file("/my docs/#1/n.nivra"), file("a.png"),
         "<img src=\"n/a.png\" />", "<img src=\"asset://localhost/my%20docs/%231/n/a.png\" />"},
        {"blank in the image path", file("/docs/notes.nivra"), file("img/a b.png"),
         "<img src=\"notes/img/a b.png\" />",
         "<img src=\"asset://localhost/docs/notes/img/a%20b.png\" />"},
        {"absolute location", file("/docs/notes.nivra"), file("/pics/a.png"),
         "<img src=\"/pics/a.png\" />", "<img src=\"asset://localhost/pics/a.png\" />"},
        {"document without a source", none, file("a.png"), "<img src=\"a.png\" />",
         "<img src=\"a.png\" />"},
        {"web document", Source{source::Http{"https://h/d/page.md"}}, file("a.png"),
         "<img src=\"page/a.png\" />", "<img src=\"https://h/d/page.md/page/a.png\" />"},
        {"image without a source", file("/docs/notes.nivra"), none, "", ""},
    };
    for (const ImageCase& c : cases) {
        Document document;
        document.source = c.document_source;
        const NodeList nodes = list({image(c.image_source)});
        EXPECT_EQ(RendererCore(create_html_lookup(document)).render_all(nodes), c.page) << c.name;
        // The window renderer is given the asset prefix, with its closing slash, that the expected
        // window addresses begin with.
        const auto window = create_renderer(EngineOptions{}, document, "asset://localhost/");
        EXPECT_EQ(window->render_all(nodes), c.window) << c.name;
    }
}

// Block ids run from 0 to 13 and property ids from 0 to 30, so 14 and 31 are the first values past
// the end. Adding an element changes these ids and messages.
TEST(HtmlRenderer, OutOfRangeIdsAreInternalErrors) {
    struct FailCase {
        NodeList nodes;
        const char* message;
    };
    std::vector<FailCase> cases;
    // The block lies inside a section, so the error has to come up through a nested list.
    cases.push_back(
        {list({section(0, list({block(14)}))}), "Block id 14 is out of range (0 - 13)."});
    cases.push_back({list({property(31), text("a"), terminator()}),
                     "ElementProperty id 31 is out of range (0 - 30)."});
    // The same renderer serves both cases, so it must still work after the first one has thrown.
    const auto renderer = create_renderer(EngineOptions{}, Document{}, "asset://localhost/");
    for (const FailCase& c : cases) {
        try {
            (void)renderer->render_all(c.nodes);
            // Without this a call that returns normally would pass unnoticed.
            ADD_FAILURE() << c.message << ": no error";
        } catch (const RenderError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace nivra
