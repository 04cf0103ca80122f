/*
 * Covers the path from a render set to written output. The first tests build a lookup and check
 * where selections land and that an incomplete set is refused. The later ones drive the pieces
 * that renderers are made of: fragments alone, then property and block renderers assembled from
 * lists of fragments, and last the renderers that write nothing. Writers append to the string they
 * get, so the loops clear it between calls, while some tests let it grow to check the order of
 * several calls.
 */
#include "render_core/renders/renderer_lookup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_set.h"
#include "render_core/renders/render_element.h"
#include "render_core/renders/render_error.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using Attributes = ElementAttributes;
using fragment::Attribute;
using fragment::AttributeOrContent;
using fragment::AttributeOrContentUrl;
using fragment::EndDiv;
using fragment::EndSpan;
using fragment::OptionalAttributeWith;
using fragment::StaticAttribute;

// Identifier 5 is selected twice and the later entry wins. The list grows to the highest selected
// identifier plus one, here 6, with top() in the gaps 0 to 4. An identifier past its end, such as
// 9, also yields top(), so lookups need no range check by the caller.
TEST(RendererLookupBuild, PlacesSelectionsAtTheirIdentifiers) {
    const RendererLookup lookup =
        renderer_lookup::build(testing::recording_set(), {},
                               {{LookupSelection::nested(2), 5}, {LookupSelection::nested(0), 5}});
    std::vector<LookupSelection> expected(6, LookupSelection::top());
    expected[5] = LookupSelection::nested(0);
    EXPECT_EQ(lookup.selections, expected);
    EXPECT_EQ(lookup.selection_for(5), LookupSelection::nested(0));
    EXPECT_EQ(lookup.selection_for(9), LookupSelection::top());
    EXPECT_EQ(lookup.name, "Default");
    EXPECT_EQ(lookup.blocks.size(), 14u);
    EXPECT_EQ(lookup.properties.size(), 31u);

    // Without selections the list stays empty and is not filled with top() entries.
    const RendererLookup plain = renderer_lookup::build(testing::recording_set(), {}, {});
    EXPECT_TRUE(plain.selections.empty());
    EXPECT_TRUE(plain.nested.empty());
}

TEST(RendererLookupBuild, RefusesASetWithAnEmptySlot) {
    RenderSet set = testing::recording_set();
    set.tagline.reset();
    try {
        (void)renderer_lookup::build(std::move(set), {}, {});
        // Reached only if build returns. A different exception type is not caught below and fails
        // the test as well.
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        // The text is compared whole, so it pins both the set's name and the name of the empty
        // slot.
        EXPECT_STREQ(error.what(), "Render set 'Default' has no tagline renderer.");
    }
}

// Only the first value counts. An invalid first value writes nothing even when a valid one
// follows, and 3 followed by "s" writes just "3". The surrounding texts depend on whether there is
// a value, not on its length: an empty string gives "[]", an absent or empty list gives nothing at
// all.
TEST(ElementFragment, FirstAttributeRules) {
    struct Case {
        const char* name;
        Attributes attributes;
        std::string attribute;  // what `Attribute` writes
        std::string optional;   // what `OptionalAttributeWith { "[", "]" }` writes
    };
    const std::vector<Case> cases = {
        {"absent list", std::nullopt, "", ""},
        {"empty list", std::vector<Value>{}, "", ""},
        {"invalid first", std::vector<Value>{Value::invalid("bad"), tree::str("ok")}, "", ""},
        {"integer then string", std::vector<Value>{std::int64_t{3}, tree::str("s")}, "3", "[3]"},
        {"empty string is a text", std::vector<Value>{tree::str("")}, "", "[]"},
        {"colour", std::vector<Value>{ColorValue{ColorName::Red}}, "red", "[red]"},
        {"custom colour", std::vector<Value>{Value::custom_color("ff8800")}, "#ff8800",
         "[#ff8800]"},
        {"bullet style", std::vector<Value>{BulletStyle::DecimalLeadingZero},
         "decimal-leading-zero", "[decimal-leading-zero]"},
        {"less-than and ampersand are escaped", std::vector<Value>{tree::str("a<b&c\"'>")},
         "a&lt;b&amp;c&quot;&#39;&gt;", "[a&lt;b&amp;c&quot;&#39;&gt;]"},
    };
    // The same expectations run through both fragment types, so a rule changed for one must be
    // changed for the other.
    const ElementFragment attribute{Attribute{}};
    const ElementFragment optional{OptionalAttributeWith{"[", "]"}};
    const HtmlFragment html_attribute{Attribute{}};
    const HtmlFragment html_optional{OptionalAttributeWith{"[", "]"}};
    for (const Case& c : cases) {
        std::string out;
        attribute.write(c.attributes, out);
        EXPECT_EQ(out, c.attribute) << c.name;
        out.clear();
        optional.write(c.attributes, out);
        EXPECT_EQ(out, c.optional) << c.name;
        out.clear();
        html_attribute.write(c.attributes, out);
        EXPECT_EQ(out, c.attribute) << c.name << " (html)";
        out.clear();
        html_optional.write(c.attributes, out);
        EXPECT_EQ(out, c.optional) << c.name << " (html)";
    }
}

// Fixed text is markup and is not escaped: "<a & b>" comes out unchanged. Neither the missing
// attributes nor the content given to write_with_content has any effect on these pieces.
TEST(ElementFragment, FixedPiecesAreWrittenAsTheyAre) {
    const Attributes none;
    struct Case {
        ElementFragment piece;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {StaticAttribute{"<a & b>"}, "<a & b>"},
        {EndDiv{}, "</div>"},
        {EndSpan{}, "</span>"},
    };
    for (const Case& c : cases) {
        std::string out;
        c.piece.write(none, out);
        EXPECT_EQ(out, c.expected);
        out.clear();
        c.piece.write_with_content(none, "content", out);
        EXPECT_EQ(out, c.expected);
    }
}

// start() fills the middle piece from the attribute, or leaves it empty, giving "<x attr>" or "<x
// >". start_with_content() uses the content even when an attribute exists, and escapes it: c&"
// becomes c&amp;&quot; in both cases.
TEST(RenderElementProperty, AttributeOrContentTakesTheContentOnlyThroughStartWithContent) {
    const RenderElementProperty renderer(
        PropertyTemplate{{StaticAttribute{"<x "}, AttributeOrContent{}, StaticAttribute{">"}},
                         {StaticAttribute{"</x>"}}});
    struct Case {
        const char* name;
        Attributes attributes;
        std::string start;
        std::string start_with_content;
    };
    const std::vector<Case> cases = {
        {"with an attribute", std::vector<Value>{tree::str("attr")}, "<x attr>",
         "<x c&amp;&quot;>"},
        {"without an attribute", std::nullopt, "<x >", "<x c&amp;&quot;>"},
    };
    for (const Case& c : cases) {
        // The renderer is called directly, so the identifier does not select it and is not part of
        // the output.
        const PropertyElement element{property_id::link, c.attributes, false};
        std::string out;
        renderer.start(element, out);
        EXPECT_EQ(out, c.start) << c.name;
        out.clear();
        renderer.start_with_content(element, "c&\"", out);
        EXPECT_EQ(out, c.start_with_content) << c.name;
        out.clear();
        renderer.end(element, out);
        EXPECT_EQ(out, "</x>") << c.name;
    }
}

TEST(RenderElementBlock, WritesItsFourListsWithTheBlocksAttributes) {
    // The lists stand in the order start, end, separator start, separator end. The first piece
    // leaves the class value open, so that the optional piece can add " wide" before the closing
    // quote; without an attribute its leading space is dropped too and the class is just "block".
    const RenderElementBlock renderer(
        BlockTemplate<ElementFragment>{{StaticAttribute{"<div class=\"block"},
                                        OptionalAttributeWith{" ", ""}, StaticAttribute{"\">"}},
                                       {EndDiv{}},
                                       {StaticAttribute{"("}},
                                       {}});
    const Block with{block_id::block, std::vector<Value>{tree::str("wide")}, {}};
    const Block without{block_id::block, std::nullopt, {}};
    std::string out;
    // The calls follow the order in which the marks should appear in the output. The empty fourth
    // list makes separator_end() write nothing, so the second start tag follows "</div>" directly.
    renderer.separator_start(with, out);
    renderer.start(with, out);
    renderer.end(with, out);
    renderer.separator_end(with, out);
    renderer.start(without, out);
    EXPECT_EQ(out, "(<div class=\"block wide\"></div><div class=\"block\">");

    std::string debug;
    renderer.fmt(debug);
    // The debug form names each list and its pieces in order, with quotes inside strings escaped
    // and an empty list shown as "[]".
    EXPECT_EQ(debug,
              "RenderElementBlock { start: [StaticAttribute(\"<div class=\\\"block\"), "
              "OptionalAttributeWith { before: \" \", after: \"\" }, StaticAttribute(\"\\\">\")], "
              "end: [EndDiv], separator_start: [StaticAttribute(\"(\")], separator_end: [] }");
}

// Only blanks and line feeds become plus signs; tabs and carriage returns pass through. HTML
// escaping still applies, so a quote becomes &quot;. An absent or invalid value writes nothing.
TEST(HtmlFragment, UrlPieceTurnsBlanksAndLineFeedsIntoPlus) {
    struct Case {
        Attributes attributes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::vector<Value>{tree::str("a b\nc")}, "a+b+c"},
        {std::vector<Value>{tree::str("a\tb\rc")}, "a\tb\rc"},
        {std::vector<Value>{tree::str("x\"y")}, "x&quot;y"},
        {std::nullopt, ""},
        {std::vector<Value>{Value::invalid("a b")}, ""},
    };
    const HtmlFragment piece{AttributeOrContentUrl{}};
    for (const Case& c : cases) {
        std::string out;
        piece.write(c.attributes, out);
        EXPECT_EQ(out, c.expected);
    }
    // Through the block template that the plain-text writer borrows.
    const BasicRenderElementBlock<HtmlFragment> block(
        BlockTemplate<HtmlFragment>{{StaticAttribute{"\n"}, AttributeOrContentUrl{}}, {}, {}, {}});
    std::string out;
    block.start(Block{block_id::card, std::vector<Value>{tree::str("p q")}, {}}, out);
    // The line feed of the fixed piece survives, because the replacement applies to the
    // attribute's value and not to the text around it.
    EXPECT_EQ(out, "\np+q");
}

TEST(NoopRenderers, WriteNothing) {
    const auto noop = RenderNoopProperty::new_core();
    // The element carries a value and the second call brings content, so an empty result shows
    // that both are dropped.
    const PropertyElement element{property_id::bold, std::vector<Value>{tree::str("x")}, true};
    std::string out;
    noop->start(element, out);
    noop->start_with_content(element, "content", out);
    noop->end(element, out);
    EXPECT_EQ(out, "");
    // Only the debug form writes something, and since the string is still empty here, it must hold
    // exactly that name.
    noop->fmt(out);
    EXPECT_EQ(out, "RenderNoopProperty");

    const auto invalid = default_invalid_property_renderer();
    const InvalidElement unknown{"foo", std::nullopt};
    std::string invalid_out;
    invalid->start(unknown, invalid_out);
    invalid->end(unknown, invalid_out);
    EXPECT_EQ(invalid_out, "");
}

}  // namespace
}  // namespace nivra
