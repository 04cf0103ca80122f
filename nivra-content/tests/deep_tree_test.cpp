#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;
using DeepTexts = std::vector<std::string>;

// Deeper than any stack allows a recursive walk or destructor to go, under AddressSanitizer
// too.
constexpr std::size_t levels = 100000;

// One list with the node as its only element. Built by moving: a braced list would copy the
// node, and a copy of a deep tree recurses.
NodeList only(Node node) {
    NodeList nodes;
    nodes.push_back(std::move(node));
    return nodes;
}

Container wrap(std::size_t level, NodeList children) {
    switch (level % 3) {
        case 0:
            return Block{block_id::block, std::nullopt, std::move(children)};
        case 1:
            return Section{level, 0, std::nullopt, std::nullopt, std::move(children)};
        default: {
            Document document;
            document.children = std::move(children);
            return document;
        }
    }
}

// `levels` containers of every kind, one inside the other, around the innermost children.
NodeList deep_tree(NodeList innermost) {
    NodeList nodes = std::move(innermost);
    for (std::size_t level = 0; level < levels; ++level) {
        nodes = only(Node(wrap(level, std::move(nodes))));
    }
    return nodes;
}

TEST(DeepTree, IsFreedWithoutRecursion) {
    { NodeList dropped = deep_tree({text("leaf")}); }
    {
        Node replaced = std::move(deep_tree({text("leaf")}).front());
        replaced = text("other");
        EXPECT_TRUE(holds_alternative<Content>(replaced));
    }
    {
        Document document;
        document.children = deep_tree({text("leaf")});
    }
}

TEST(DeepTree, IsCollectedWithoutRecursion) {
    const NodeList texts = deep_tree({text("a"), line_break(), html("<b>")});
    EXPECT_EQ(Node::collect_texts(texts), (DeepTexts{"a", "<b>"}));

    std::string plain;
    texts.front().append_text(plain);
    EXPECT_EQ(plain, "a\n<b>");

    const NodeList tags = deep_tree({tagline(), text("one two"), line_break(),
                                     property(property_id::tag), text("three"), terminator()});
    EXPECT_EQ(Node::collect(tags), (DeepTexts{"one", "two", "three"}));

    // A container inside a tag adds its plain text, however deep it goes.
    NodeList tag_around{property(property_id::tag), text("x")};
    tag_around.push_back(std::move(deep_tree({text("y")}).front()));
    tag_around.push_back(terminator());
    EXPECT_EQ(Node::collect(tag_around), (DeepTexts{"x", "y"}));
}

}  // namespace
}  // namespace nivra
