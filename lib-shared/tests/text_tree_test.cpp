/*
 * Checks the printing of a small tree as text with box-drawing connectors, built from a map of
 * groups to leaves or from a single set.
 */
#include "shared/utils/text_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace nivra {
namespace {

using Groups = std::map<std::string, std::set<std::string>>;

// A spacer line comes before a top-level child that has children of its own, so a tree of leaves
// alone has none.
TEST(TextTree, PrintsWithConnectorsAndSpacerLines) {
    struct Case {
        const char* name;
        TextTree tree;
        std::string expected;
    };
    const Case cases[] = {
        {"root alone", TextTree("R", Groups{}), "R"},
        {"two levels", TextTree("R", Groups{{"A", {"a1", "a2"}}, {"B", {}}}),
         "R\n│\n├── A\n│   ├── a1\n│   └── a2\n└── B"},
        {"one child with one child", TextTree("R", Groups{{"A", {"a"}}}), "R\n│\n└── A\n    └── a"},
        {"leaves only", TextTree::from_set("S", {"x", "y"}), "S\n├── x\n└── y"},
        {"empty names", TextTree("", Groups{{"", {""}}}), "\n│\n└── \n    └── "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tree.print(), c.expected) << c.name;
    }
}

// The set would give "Apfel", "Zed", "b", but comparing in lower case puts "b" before "Zed".
// "äpfel" still comes last, as its first byte is above the ASCII letters.
TEST(TextTree, SortsChildrenByLowerCasedName) {
    const TextTree tree("R", Groups{{"b", {}}, {"A", {}}, {"c", {"Zed", "äpfel", "Apfel", "b"}}});
    EXPECT_EQ(tree.print(),
              "R\n├── A\n├── b\n│\n└── c\n    ├── Apfel\n    ├── b\n    ├── Zed\n    └── äpfel");
}

}  // namespace
}  // namespace nivra
