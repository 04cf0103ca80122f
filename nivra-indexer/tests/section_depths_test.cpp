/*
 * Checks the depths given to a list of section positions. A depth follows from the parents listed
 * earlier, not from the level stored in the entry, and goes no higher than 5. Whole lists go
 * through annotate, single steps through next, whose walker carries the state from call to call.
 */
#include "indexer/section_depths.h"

#include <gtest/gtest.h>

namespace nivra {
namespace {

using Positions = std::vector<std::uint64_t>;
using Depths = std::vector<std::uint8_t>;

// Each entry names the one before it as parent, and levels start at 1: chain(3) is {none, 0, 1},
// {0, 1, 2}, {1, 2, 3}. Levels are 8 bits wide, so the count must stay below 256.
std::vector<SectionEntry> chain(std::size_t count) {
    std::vector<SectionEntry> entries;
    for (std::uint64_t id = 0; id < count; ++id) {
        entries.push_back({id == 0 ? std::nullopt : std::optional<std::uint64_t>(id - 1), id,
                           static_cast<std::uint8_t>(id + 1)});
    }
    return entries;
}

// Also checks that the positions come back in the order asked; there must be at least as many
// positions as depths.
Depths depths_of(const std::vector<SectionDepth>& depths, const Positions& positions) {
    Depths values;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        EXPECT_EQ(depths[i].position, positions[i]);
        values.push_back(depths[i].depth);
    }
    return values;
}

TEST(SectionDepths, DepthsOfListings) {
    const std::vector<SectionEntry> nested{
        {std::nullopt, 0, 0}, {0, 1, 1}, {1, 2, 2}, {0, 3, 1}, {std::nullopt, 4, 0}};
    struct Case {
        const char* name;
        std::vector<SectionEntry> sections;
        Positions positions;
        Depths expected;
    };
    const Case cases[] = {
        {"levels 0, 1, 2, 1, 0", nested, {0, 1, 2, 3, 4}, {0, 1, 2, 1, 0}},
        {"a chain of seven stops at five", chain(7), {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 5}},
        {"parent not listed", nested, {2}, {0}},
        {"chain forms again after a missing parent", nested, {2, 3, 4}, {0, 0, 0}},
        // The stand-in for a missing position has id 0, so it passes as the parent of 1.
        {"position outside the list", nested, {0, 9, 1}, {0, 0, 1}},
        {"nothing listed", nested, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(depths_of(section_depths::annotate(c.sections, c.positions), c.positions),
                  c.expected)
            << c.name;
    }
}

TEST(SectionDepths, OneWalkerAcrossCalls) {
    const std::vector<SectionEntry> sections = chain(3);
    // Section 1 gets depth 1 only because this same walker has already seen section 0.
    SectionDepthWalker walker;
    EXPECT_EQ(section_depths::next(walker, sections, 0), (SectionDepth{0, 0}));
    EXPECT_EQ(section_depths::next(walker, sections, 1), (SectionDepth{1, 1}));
    EXPECT_EQ(section_depths::next(walker, sections, 2), (SectionDepth{2, 2}));
}

}  // namespace
}  // namespace nivra
