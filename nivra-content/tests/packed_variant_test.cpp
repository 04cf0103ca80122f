/*
 * Runs a table of sample nodes through reading, copying and moving, then tries assignments and
 * visits that a table cannot express. Each sample carries the index expected at the node level and
 * the one expected inside it, so a tag lost or mixed up at either level shows under the sample's
 * name. The later tests rely on equality comparing kind and content, which the copy test exercises
 * in both directions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "content/data/types.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"

// A node and its alternatives overlay one header that holds both of their tags. Each kind of
// node must read back as itself at both levels, copies must be deep, and a move or an
// assignment must leave both sides whole, also when the new value lies inside the old one
// (the sanitizer build catches a value read after it was dropped).

namespace nivra {
namespace {

using namespace tree;

struct KindCase {
    const char* name;
    Node node;
    // Position among the node's own alternatives: 0 is Container, 1 is Content and 3 is LineBreak.
    std::size_t node_index;
    std::size_t inner_index;
};

// Builds fresh nodes on each call, so no test sees changes made by another. The expected indices
// follow the declared order of the alternatives and must change with it.
std::vector<KindCase> kind_cases() {
    return {
        {"block", block(3, nodes(text("cell"))), 0, 0},
        {"section", section(7, nodes(text("a long line of text"))), 0, 2},
        {"check", check(true), 1, 0},
        {"divider", divider(), 1, 1},
        {"html", html("<br>"), 1, 2},
        {"image", image("picture.png"), 1, 3},
        {"text", text("word"), 1, 4},
        {"heading", heading(2), 2, 0},
        {"tagline", tagline(), 2, 1},
        {"line break", line_break(true), 3, 0},
        {"property", property(5), 4, 0},
        {"invalid property", invalid_property("shiny"), 4, 1},
        {"terminator", terminator(), 5, 0},
    };
}

// The index of the alternative inside the node's alternative, or 0 for the two plain ones.
std::size_t inner_index(const Node& node) {
    return visit(
        []<typename T>(const T& alternative) -> std::size_t {
            // Nested variants are recognised by having an index() member. LineBreak and the
            // terminator have none and report 0.
            if constexpr (requires { alternative.index(); }) {
                return alternative.index();
            } else {
                return 0;
            }
        },
        node);
}

// Gives write access to the child list; the node must hold a Container, since get throws
// std::bad_variant_access for another kind.
NodeList& children(Node& node) {
    return get<Container>(node).children();
}

TEST(PackedVariant, EveryKindReadsBackAtBothLevels) {
    for (const KindCase& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node.index(), c.node_index);
        EXPECT_EQ(inner_index(c.node), c.inner_index);
        EXPECT_EQ(get_if<Container>(&c.node) != nullptr, c.node_index == 0);
        EXPECT_EQ(holds_alternative<LineBreak>(c.node), c.node_index == 3);
    }
    const Node line = line_break(true);
    EXPECT_TRUE(get<LineBreak>(line).carriage_return);
    const Node shown = text("shown");
    EXPECT_EQ(get<Text>(get<Content>(shown)).text, "shown");
    EXPECT_THROW((void)get<Container>(shown), std::bad_variant_access);
}

TEST(PackedVariant, CopiesAreDeepAndEqual) {
    for (const KindCase& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        Node copy = c.node;
        EXPECT_EQ(copy, c.node);
        // The table's line break is made with true, so this false one differs from every sample,
        // its own kind included.
        copy = line_break(false);
        EXPECT_NE(copy, c.node);
        copy = c.node;
        EXPECT_EQ(copy, c.node);
    }
    const Node original = block(1, nodes(text("inner words")));
    Node copy = original;
    // Growing the copy's list must leave the original at one child; a shared list would show two
    // in both.
    children(copy).push_back(text("more"));
    EXPECT_EQ(children_of(original).size(), 1U);
    EXPECT_EQ(children_of(copy).size(), 2U);
}

TEST(PackedVariant, MovesKeepTheSourceInItsKind) {
    for (const KindCase& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        Node source = c.node;
        Node moved = std::move(source);
        EXPECT_EQ(moved, c.node);
        // Only the kind of the moved-from node is promised here, not its content. The next
        // assignment then shows that such a node can take a value again.
        EXPECT_EQ(source.index(), c.node_index);
        source = std::move(moved);
        EXPECT_EQ(source, c.node);
    }
}

TEST(PackedVariant, AssigningAPartOfTheValueKeepsThatPart) {
    Node outer = block(1, nodes(block(2, nodes(text("kept through the assignment")))));
    // The right side lives in the list that `outer` owns. The new value has to be taken out before
    // the old block is destroyed, or the source would vanish halfway through the assignment.
    outer = std::move(children(outer)[0]);
    EXPECT_EQ(outer, block(2, nodes(text("kept through the assignment"))));

    Node copied = section(0, nodes(text("a text longer than one word")));
    // The same hazard with a copy, and across kinds: a Container gives way to the Content nested
    // in it.
    copied = children(copied)[0];
    EXPECT_EQ(copied, text("a text longer than one word"));

    Container container = get<Container>(block(1, nodes(section(4))));
    // Repeats it one level down, where a block's Container is replaced by the section it holds.
    container = get<Container>(container.children()[0]);
    EXPECT_EQ(Node(container), section(4));
}

TEST(PackedVariant, VisitHandsOverTheAlternativeAsGiven) {
    Node node = text("taken by the visitor");
    const std::string taken = visit(
        [](auto&& alternative) -> std::string {
            using T = std::remove_cvref_t<decltype(alternative)>;
            if constexpr (std::is_same_v<T, Content>) {
                // Forwarding keeps the rvalue from std::move(node), so this moves rather than
                // copies. If visit handed over an lvalue, the text would stay in the node and the
                // last check would fail.
                Content owned = std::forward<decltype(alternative)>(alternative);
                return get<Text>(owned).text.str();
            } else {
                return "";
            }
        },
        std::move(node));
    EXPECT_EQ(taken, "taken by the visitor");
    // The node is still a Content holding a Text after the move; just its text has been emptied.
    EXPECT_EQ(get<Text>(get<Content>(node)).text, "");
}

}  // namespace
}  // namespace nivra
