/*
 * Checks how text is gathered from node trees: the plain text of a container, the list of texts,
 * and the words of taglines and tags. The trees are put together with the builders of the tree
 * namespace, and the table cases pass their name to the failure message.
 */
#include <gtest/gtest.h>

#include "content/data/types.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;
using Texts = std::vector<std::string>;

TEST(PlainText, LineBreaksAndContainers) {
    std::string out;
    // Only texts, HTML and line breaks reach the output. Both forms of line break give a single
    // newline, and the nested block adds its own text in place.
    Container{Section{0,
                      0,
                      std::nullopt,
                      std::nullopt,
                      {heading(0), text("a"), property(property_id::bold), html("<i>"),
                       terminator(), line_break(true), Content{Check{true}}, Content{DividerLine{}},
                       Content{Image{Source{source::File{"x.png"}}}},
                       block(block_id::card, {text("b"), line_break()})}}}
        .append_text(out);
    EXPECT_EQ(out, "a<i>\nb\n");
}

TEST(Collect, Texts) {
    struct Case {
        const char* name;
        NodeList nodes;
        Texts expected;
    };
    const Case cases[] = {
        {"empty text dropped", {text("a"), line_break(), text("")}, {"a"}},
        {"nested in order",
         {html("<b>"), block(block_id::card, {text("in"), block(block_id::block, {text("deep")})}),
          text("a b  c")},
         {"<b>", "in", "deep", "a b  c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Node::collect_texts(c.nodes), c.expected) << c.name;
        Texts visited;
        // The visitor has to report the same texts in the same order as collect_texts, with the
        // empty text left out here too.
        Node::for_each_text(c.nodes, [&](std::string_view t) { visited.emplace_back(t); });
        EXPECT_EQ(visited, c.expected) << c.name;
    }
}

// A tagline gathers words up to the next line break or the end of its list, a tag property up to
// its own terminator. The gathered text is split at each white space character, together with one
// comma or full stop before it. In "alpha, beta  gamma" the second of the two blanks therefore
// yields an empty word, while white space at the ends of the text yields none.
TEST(Collect, TagWords) {
    struct Case {
        const char* name;
        NodeList nodes;
        Texts expected;
    };
    // Terminators pair up by nesting. With a bold property inside a tag, the first terminator
    // closes the bold and the second the tag, so " three" still counts and " after" does not. An
    // invalid property takes a terminator as well, which is why "a" and "b" join to "ab". A line
    // break inside a card does not end the tagline around the card, so "d" is collected too.
    const Case cases[] = {
        {"tagline with an empty word",
         {tagline(), text("alpha, beta  gamma"), line_break(), text("not a tag")},
         {"alpha", "beta", "", "gamma"}},
        {"tagline ends at end of list", {text("x"), tagline(), text(" one. two ")}, {"one", "two"}},
        {"full stop without white space stays", {tagline(), text("a.b, c.\td")}, {"a.b", "c", "d"}},
        {"no-break space splits", {tagline(), text("a\u00A0b")}, {"a", "b"}},
        {"blank tagline adds nothing", {tagline(), text(" \t "), line_break()}, {}},
        {"tag flushed at its own terminator",
         {property(property_id::tag), text("one "), property(property_id::bold), text("two"),
          terminator(), text(" three"), terminator(), text(" after")},
         {"one", "two", "three"}},
        {"tag keeps line breaks",
         {property(property_id::tag), text("a"), line_break(), text("b"), terminator()},
         {"a", "b"}},
        {"invalid element inside tag",
         {property(property_id::tag), invalid_property("x"), text("a"), terminator(), text("b"),
          terminator()},
         {"ab"}},
        {"other property is no tag", {property(property_id::bold), text("a b"), terminator()}, {}},
        {"container during tagline",
         {tagline(), text("a"), block(block_id::card, {text("b"), line_break(), text("c")}),
          text("d"), line_break()},
         {"a", "b", "c", "d"}},
        {"container while idle has its own mode",
         {block(block_id::card, {tagline(), text("in")}), text("out"), line_break()},
         {"in"}},
        {"ill-formed bytes are kept", {tagline(), text("a\xF0 b")}, {"a\xF0", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Node::collect(c.nodes), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace nivra
