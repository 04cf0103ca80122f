/*
 * Renders small node trees through a RendererCore and compares the output with exact strings. The
 * element renderers come from recording_set and, as the expected strings show, mark starts, ends
 * and separators with the element's id, so a mismatch tells which call was missing, extra or out
 * of order. Tests with many inputs fill a vector of cases and loop over it, with the case name as
 * the failure text. The later tests bring in nested lookups, undersized sets and very deep trees
 * to reach the choice of lookup and the RenderError paths.
 */
#include "render_core/renders/renderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_set.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// The two empty lists mean no nested sets and no block selections, so children of blocks are
// walked with the same set as the top level.
RendererCore recording_renderer_core() {
    return RendererCore(renderer_lookup::build(testing::recording_set(), {}, {}));
}

// Gives a braced list the type NodeList, so that calls can be nested to any shape inside the case
// tables.
NodeList nodes(NodeList list) {
    return list;
}

// The expected text is the complete output, not a part of it; the name is printed only when the
// comparison fails.
struct WalkCase {
    const char* name;
    NodeList nodes;
    std::string expected;
};

TEST(RenderState, WalksNodeListsThroughTheLookup) {
    std::vector<WalkCase> cases;
    cases.push_back({"empty list", {}, ""});
    // The "<" in the text comes out unescaped because the recording renderers write their input
    // raw; only the html node is marked as such.
    cases.push_back(
        {"content kinds",
         nodes({text("a<b"), html("<i>"), check(true), check(false), divider(), image("x.png")}),
         "a<bhtml(<i>)[x][ ]---img(x.png)"});
    // The first node gets no separator before it and the last none after it, so three sections
    // give four separators, two at each of the two joints.
    cases.push_back({"three sections get separators between them",
                     nodes({section(0), section(1), section(2)}),
                     "<s0></s0>[+s0][s1+]<s1></s1>[+s1][s2+]<s2></s2>"});
    // The line break takes the last position, so the section gets its trailing separator. The
    // expected text holds a visible backslash and "n", not a real newline.
    cases.push_back({"a section before a line break is not last", nodes({section(0), line_break()}),
                     "<s0></s0>[+s0]\\n"});
    // The block is at index 1 of 3, neither first nor last, so both of its separators appear
    // although it is the only container.
    cases.push_back({"positions count every node, not only containers",
                     nodes({text("a"), block(3), text("b")}), "a[b3+]<b3></b3>[+b3]b"});
    cases.push_back(
        {"a block without children writes start and end only", nodes({block(5)}), "<b5></b5>"});
    cases.push_back({"children of a block are walked between start and end",
                     nodes({block(2, nodes({block(3, nodes({text("x")}))}))}),
                     "<b2><b3>x</b3></b2>"});
    // No line break follows, so the walk has to close the heading itself once the list runs out.
    cases.push_back(
        {"a heading at the end of a list is ended", nodes({heading(1), text("T")}), "<h1>T</h1>"});
    // The heading's end comes before the text of the break, which keeps the line ending outside
    // the heading.
    cases.push_back({"a heading is ended by the line break",
                     nodes({heading(0), text("T"), line_break(true), text("b")}),
                     "<h0>T</h0>\\r\\nb"});
    // Only one line property is pending at a time: the tagline takes the heading's place, so the
    // break ends the tagline and the heading's end is never written.
    cases.push_back({"a tagline replaces a pending heading without its end",
                     nodes({heading(2), tagline(), text("t"), line_break()}), "<h2><t>t</t>\\n"});
    cases.push_back({"a terminator with nothing open writes nothing",
                     nodes({text("a"), terminator(), text("b")}), "ab"});
    cases.push_back(
        {"an unterminated property gets its start only", nodes({property(0), text("a")}), "<p0>a"});
    // Open properties form a stack: the first terminator closes 8, the second closes 0.
    cases.push_back({"properties end innermost first",
                     nodes({property(0), property(8), text("a"), terminator(), terminator()}),
                     "<p0><p8>a</p8></p0>"});
    cases.push_back({"invalid elements go to the invalid-property renderer",
                     nodes({invalid_property("foo"), text("a"), terminator()}), "<?foo>a</?foo>"});
    // The enclosed text is needed before the start can be written, so it is read ahead and then
    // walked as usual; "u" therefore appears twice.
    cases.push_back({"a property that needs content gets the enclosed text",
                     nodes({content_property(28), text("u"), terminator()}),
                     "<p28 content=\"u\">u</p28>"});
    // Reading ahead for 28 passes the inner terminator and stops at its own, giving "a" + "b" +
    // "c", while 22 gets just "b". Property 27 has no terminator, so its content runs to the end
    // of the list and no end is written.
    cases.push_back(
        {"nested properties that need content get their own texts",
         nodes({content_property(28), text("a"), content_property(22), text("b"), terminator(),
                text("c"), terminator(), content_property(27), text("d")}),
         "<p28 content=\"abc\">a<p22 content=\"b\">b</p22>c</p28>"
         "<p27 content=\"d\">d"});
    // Open properties belong to the list that opened them. The outer terminator finds nothing open
    // there and writes nothing, and property 0 stays without an end.
    cases.push_back({"a property opened in a block is not ended outside it",
                     nodes({block(0, nodes({property(0), text("a")})), terminator(), text("b")}),
                     "<b0><p0>a</b0>[+b0]b"});
    // The pending heading is also kept per list: it ends before the block does, and the outer line
    // break has nothing left to close.
    cases.push_back({"a heading inside a block ends with the block's list",
                     nodes({block(0, nodes({heading(0), text("a")})), line_break()}),
                     "<b0><h0>a</h0></b0>[+b0]\\n"});
    // One core renders all the cases, so a property or heading left open by one case must not
    // carry over into the next.
    RendererCore core = recording_renderer_core();
    for (const WalkCase& c : cases) {
        EXPECT_EQ(core.render_all(c.nodes), c.expected) << c.name;
    }
}

// The two flags ask for the separators before and after the container. The core's own
// render_container writes neither, since a lone container has no neighbours.
TEST(RenderState, ContainerSeparatorsFollowTheFlags) {
    RendererCore core = recording_renderer_core();
    const NodeList list = nodes({section(7, nodes({text("a")}))});
    // Refers into the list, which therefore has to outlive both render calls.
    const Container& container = get<Container>(list[0]);
    std::string out;
    RenderState state(core.lookup());
    state.render_container(container, out, true, true);
    EXPECT_EQ(out, "[s7+]<s7>a</s7>[+s7]");
    EXPECT_EQ(core.render_container(container), "<s7>a</s7>");
}

// Nodes that are not containers give no entry at all, not an empty string, so the result can be
// shorter than the list.
TEST(Renderer, RenderChildrenGivesOneTextPerContainerWithoutSeparators) {
    RendererCore core = recording_renderer_core();
    const NodeList list = nodes({text("skip"), section(0, nodes({text("A")})), line_break(),
                                 section(1, nodes({text("B")}))});
    EXPECT_EQ(core.render_children(list), (std::vector<std::string>{"<s0>A</s0>", "<s1>B</s1>"}));
    EXPECT_TRUE(core.render_children({}).empty());
}

// The forms that return a string and those that append must give the same text. The appending ones
// start from "x" and "y" to show that earlier output is kept.
TEST(Renderer, OperationsAgree) {
    RendererCore core = recording_renderer_core();
    Document document;
    document.children = nodes({section(0, nodes({text("A")})), section(1)});
    EXPECT_EQ(core.render(document), "<s0>A</s0>[+s0][s1+]<s1></s1>");
    EXPECT_EQ(core.render_all(document.children), "<s0>A</s0>[+s0][s1+]<s1></s1>");
    std::string out = "x";
    core.render_all_to(document.children, out);
    EXPECT_EQ(out, "x<s0>A</s0>[+s0][s1+]<s1></s1>");
    // A document container writes nothing of its own.
    const Container container{document};
    std::string appended = "y";
    core.render_container_to(container, appended);
    EXPECT_EQ(appended, "y<s0>A</s0>[+s0][s1+]<s1></s1>");
}

// Each case reads from index start up to the terminator that closes the property around that
// position, or to the end of the list if there is none.
TEST(CollectPropertyText, GathersTheEnclosedText) {
    struct Case {
        const char* name;
        NodeList nodes;
        std::size_t start;
        std::string expected;
    };
    std::vector<Case> cases;
    // The first terminator closes the nested property and the second ends the collection, so
    // "after" is left out. The break adds a plain newline even though it carries a carriage
    // return.
    cases.push_back({"nested property and line break",
                     nodes({text("a"), line_break(true), property(0), text("b"), terminator(),
                            text("c"), terminator(), text("after")}),
                     0, "a\nbc"});
    cases.push_back({"containers give their plain text",
                     nodes({block(0, nodes({text("x"), line_break(), text("y")})), text("z")}), 0,
                     "x\nyz"});
    cases.push_back({"check boxes, images and line properties add nothing",
                     nodes({check(true), image("a.png"), heading(0), divider(), html("<b>")}), 0,
                     "<b>"});
    // An index beyond the list gives an empty text rather than an error, just as one equal to its
    // size does.
    cases.push_back({"start past the list", nodes({text("a")}), 5, ""});
    cases.push_back({"start at the end", nodes({text("a")}), 1, ""});
    cases.push_back({"unterminated runs to the end", nodes({text("a"), text("b")}), 0, "ab"});
    for (const Case& c : cases) {
        EXPECT_EQ(renderer::collect_property_text(c.nodes, c.start), c.expected) << c.name;
    }
}

// The same break shows in two forms: a real newline in the collected content, and the recording
// renderer's visible mark in the walked output.
TEST(RenderState, NeedsContentCollectsUpToItsTerminator) {
    RendererCore core = recording_renderer_core();
    const NodeList list = nodes({content_property(22), text("a"), line_break(), property(0),
                                 text("b"), terminator(), text("c"), terminator()});
    EXPECT_EQ(core.render_all(list), "<p22 content=\"a\nbc\">a\\n<p0>b</p0>c</p22>");
}

// The nested set writes blocks with "n" and properties with "q", so the prefix in the output tells
// which set handled a node. Block 8 appears as "n8" inside the table and as "b8" inside block 0,
// which has no selection.
TEST(RenderState, ChildrenOfSelectedBlocksUseTheNestedSet) {
    std::vector<RenderSet> nested;
    nested.push_back(testing::recording_set("n", "q"));
    // The selection refers to the nested set by its position in the vector, so index 0 is the set
    // pushed just above.
    RendererLookup lookup = renderer_lookup::build(testing::recording_set(), std::move(nested),
                                                   {{LookupSelection::nested(0), block_id::table}});
    RendererCore core(std::move(lookup));
    const NodeList list =
        nodes({block(7, nodes({block(8, nodes({property(0), text("a"), terminator()}))})),
               block(0, nodes({block(8)}))});
    // The children of the table (7) are walked with the nested set; inside it, a row (8)
    // has no entry, so its children go back to the top set.
    EXPECT_EQ(core.render_all(list), "<b7><n8><p0>a</p0></n8></b7>[+b7][b0+]<b0><b8></b8></b0>");
}

// The lookups are built without error; the RenderError is expected only when the walk reaches the
// offending node.
TEST(RenderState, BrokenInvariantsAreInternalErrors) {
    struct Case {
        const char* name;
        RendererLookup lookup;
        NodeList nodes;
        std::string message;
    };
    std::vector<Case> cases;
    // The ids of the default set run from 0 to 13, so 14 is the first one past it.
    cases.push_back({"block id past the set",
                     renderer_lookup::build(testing::recording_set(), {}, {}), nodes({block(14)}),
                     "Block id 14 is out of range (0 - 13)."});
    cases.push_back({"property id past the set",
                     renderer_lookup::build(testing::recording_set(), {}, {}),
                     nodes({text("a"), property(31), text("b")}),
                     "ElementProperty id 31 is out of range (0 - 30)."});
    // This set holds only 3 property renderers, so id 5 fails here although the default set
    // accepts it.
    cases.push_back({"terminator of a property id past the set",
                     renderer_lookup::build(testing::recording_set("b", "p", 14, 3), {}, {}),
                     nodes({property(5)}), "ElementProperty id 5 is out of range (0 - 2)."});
    cases.push_back({"nested index past the list",
                     renderer_lookup::build(testing::recording_set(), {},
                                            {{LookupSelection::nested(2), block_id::card}}),
                     nodes({block(4, nodes({text("a")}))}),
                     "Nested lookup index 2 is out of range (0 nested lookups)."});
    // Taken by non-const reference because the lookup is moved out of the case into the core.
    for (Case& c : cases) {
        RendererCore core(std::move(c.lookup));
        try {
            (void)core.render_all(c.nodes);
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RenderError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
}

// 300 blocks inside one section stay well below the limit of 1024. The 12 characters compared are
// three start marks of four characters each.
TEST(RenderState, NestingAsDeepAsTheParsersAllowRenders) {
    RendererCore core = recording_renderer_core();
    NodeList list;
    list.push_back(section(0, nodes({nested_blocks(block_id::card, 300)})));
    const std::string out = core.render_all(list);
    EXPECT_EQ(out.substr(0, 12), "<s0><b4><b4>");
    EXPECT_NE(out.find("<b4>x</b4>"), std::string::npos);
}

TEST(RenderState, FarDeeperNestingIsAnInternalErrorNotACrash) {
    RendererCore core = recording_renderer_core();
    // Filled with push_back, which moves the huge tree in, whereas a braced list would copy its
    // elements.
    NodeList list;
    list.push_back(content_property(28));
    list.push_back(nested_blocks(block_id::block, 100'000));
    list.push_back(terminator());
    const char* expected = "Nesting depth exceeds 1024 levels.";
    try {
        (void)core.render_all(list);
        ADD_FAILURE() << "no error from the walk";
    } catch (const RenderError& error) {
        EXPECT_STREQ(error.what(), expected);
    }
    // Starts at index 1, past the content property, so that the collection goes straight down the
    // nested blocks and has to enforce the limit itself.
    try {
        (void)renderer::collect_property_text(list, 1);
        ADD_FAILURE() << "no error from the collection";
    } catch (const RenderError& error) {
        EXPECT_STREQ(error.what(), expected);
    }
    // The list still owns all 100,000 levels, and leaving them to the destructor could exhaust the
    // stack.
    dismantle(std::move(list));
}

}  // namespace
}  // namespace nivra
