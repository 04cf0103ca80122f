/*
 * Builds documents by hand and checks the flat list that section_hierarchy::build derives from
 * their direct children. Each expected entry reads parent id, own id, level.
 */
#include "document_manager/modules/document_reader/section_hierarchy.h"

#include <gtest/gtest.h>

namespace nivra {
namespace {

// Ids are chosen by the caller, so that the expected entries can refer to them.
Node section(std::uint64_t id, std::uint8_t level, NodeList children = {}) {
    return Container{Section{id, level, std::nullopt, std::nullopt, std::move(children)}};
}

TEST(SectionHierarchy, ParentsOfTopLevelSections) {
    using Entries = std::vector<SectionEntry>;
    const std::optional<std::uint64_t> none;
    struct Case {
        const char* name;
        NodeList children;
        Entries expected;
    };
    // The parent is the nearest earlier section with a lower level. For levels 1, 0, 2 the second
    // has no parent because nothing before it is lower, and the third belongs to section 1
    // although a level is skipped. Sections 5 and 6 sit inside other nodes and are left out.
    const Case cases[] = {
        {"levels 2, 3, 0",
         {section(0, 2), section(1, 3), section(2, 0)},
         {{none, 0, 2}, {0, 1, 3}, {none, 2, 0}}},
        {"level 0 clears the stack",
         {section(0, 1), section(1, 0), section(2, 2)},
         {{none, 0, 1}, {none, 1, 0}, {1, 2, 2}}},
        {"equal level is a sibling",
         {section(0, 1), section(1, 2), section(2, 2), section(3, 1)},
         {{none, 0, 1}, {0, 1, 2}, {0, 2, 2}, {none, 3, 1}}},
        {"nested sections and other nodes are not listed",
         {Content{Text{"before"}}, section(0, 1, {section(5, 2)}),
          Container{Block{0, std::nullopt, {section(6, 1)}}}, section(1, 2)},
         {{none, 0, 1}, {0, 1, 2}}},
        {"no sections", {}, {}},
    };
    for (const Case& c : cases) {
        Document document;
        document.children = c.children;
        EXPECT_EQ(section_hierarchy::build(document), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace nivra
