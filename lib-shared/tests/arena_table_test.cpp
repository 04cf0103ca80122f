/*
 * Replays scripted inserts, removes and takes on a table and compares the indexes handed out, the
 * slots still filled and the total slot count with expected values. The steps of a case share one
 * table, so their order matters: a remove puts its index on a free list that later inserts draw
 * from, while a take empties the slot for good. A second test uses move-only values to show that
 * both calls hand the stored value to the caller.
 */
#include "shared/components/arena_table/arena_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nivra {
namespace {

// One step on a table of texts: insert a value, remove or take an index; `expected` is the
// index an insert returns, or whether a remove or take found a value (1) or not (0).
struct Step {
    enum Kind { insert, remove, take } kind;
    // Not read for inserts, which store a text built from the step number.
    std::size_t argument;
    std::size_t expected;
};

// State after the last step: `occupied` lists filled slots in ascending order, while `slot_count`
// includes emptied ones and so can be larger.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::size_t> occupied;
    std::size_t slot_count;
};

std::vector<std::size_t> occupied(const ArenaTable<std::string>& table) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < table.slots().size(); ++i) {
        if (table.slots()[i]) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

TEST(ArenaTable, HandsOutFreedIndexesNewestFirstAndNeverShrinks) {
    using S = Step;
    // In the second case, removing 1 and then 0 makes the next inserts return 0, 1 and then 3, a
    // new slot. Taking 2 frees nothing, so 4 and 5 follow and the table ends with six slots, five
    // of them filled.
    const Case cases[] = {
        {"appends on an empty free list", {{S::insert, 0, 0}, {S::insert, 0, 1}}, {0, 1}, 2},
        {"freed indexes come back last in, first out",
         {{S::insert, 0, 0},
          {S::insert, 0, 1},
          {S::insert, 0, 2},
          {S::remove, 1, 1},
          {S::remove, 0, 1},
          {S::insert, 0, 0},
          {S::insert, 0, 1},
          {S::insert, 0, 3},
          {S::take, 2, 1},
          {S::insert, 0, 4},
          {S::insert, 0, 5}},
         {0, 1, 3, 4, 5},
         6},
        {"a second remove frees nothing",
         {{S::insert, 0, 0},
          {S::remove, 0, 1},
          {S::remove, 0, 0},
          {S::insert, 0, 0},
          {S::insert, 0, 1}},
         {0, 1},
         2},
        {"a taken index is never reused",
         {{S::insert, 0, 0}, {S::take, 0, 1}, {S::remove, 0, 0}, {S::insert, 0, 1}},
         {1},
         2},
        {"indexes past the end change nothing",
         {{S::remove, 7, 0}, {S::take, 7, 0}, {S::insert, 0, 0}},
         {0},
         1},
        {"emptied table keeps its slots",
         {{S::insert, 0, 0}, {S::insert, 0, 1}, {S::remove, 0, 1}, {S::remove, 1, 1}},
         {},
         2},
    };
    for (const Case& c : cases) {
        ArenaTable<std::string> table;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            switch (step.kind) {
                case Step::insert: {
                    // Has to be read before the insert, which moves the next index on.
                    const std::size_t predicted = table.next_index();
                    const std::size_t index = table.insert("v" + std::to_string(i));
                    EXPECT_EQ(index, step.expected) << c.name << ", step " << i;
                    EXPECT_EQ(predicted, index) << c.name << ", step " << i;
                    break;
                }
                case Step::remove:
                    EXPECT_EQ(table.remove(step.argument).has_value(), step.expected == 1)
                        << c.name << ", step " << i;
                    break;
                case Step::take:
                    EXPECT_EQ(table.take(step.argument).has_value(), step.expected == 1)
                        << c.name << ", step " << i;
                    break;
            }
        }
        EXPECT_EQ(occupied(table), c.occupied) << c.name;
        EXPECT_EQ(table.slots().size(), c.slot_count) << c.name;
    }
}

TEST(ArenaTable, RemoveAndTakeHandTheValueOver) {
    // unique_ptr cannot be copied, so this compiles only if values are moved in and out.
    ArenaTable<std::unique_ptr<int>> table;
    table.insert(std::make_unique<int>(1));
    table.insert(std::make_unique<int>(2));
    *table.get(1) = std::make_unique<int>(3);

    const std::optional<std::unique_ptr<int>> removed = table.remove(0);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(**removed, 1);
    const std::optional<std::unique_ptr<int>> taken = table.take(1);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(**taken, 3);
    // Removed, taken and never used indexes look the same through get(); only the free list below
    // tells a removed index from a taken one.
    EXPECT_EQ(table.get(0), nullptr);
    EXPECT_EQ(table.get(1), nullptr);
    EXPECT_EQ(table.get(2), nullptr);
    EXPECT_EQ(table.freed(), std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace nivra
