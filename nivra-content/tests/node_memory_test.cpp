#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/data/types.h"

// Boxes made while a node memory scope is open come from shared chunks. These tests hold
// the promises that let the rest of the tree ignore that: a box lives as long as its owner,
// whichever scope made it and whichever thread drops it. The sanitizer build adds the
// other half: a chunk left behind is a leak, and a dropped box is poisoned.

namespace nivra {
namespace {

std::string text_of(std::size_t i) {
    // Long enough that the text's bytes are a piece of their own beside the box.
    return "entry number " + std::to_string(i) + " of the chunk test";
}

std::vector<Box<Text>> make_texts(std::size_t count, std::size_t first = 0) {
    std::vector<Box<Text>> boxes;
    boxes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        boxes.emplace_back(Text{text_of(first + i)});
    }
    return boxes;
}

void expect_texts(const std::vector<Box<Text>>& boxes, std::size_t first, std::size_t step) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_EQ(boxes[i]->text, text_of(first + i * step)) << "box " << i;
    }
}

Node section_with_text(std::uint64_t id, std::string text) {
    Section section;
    section.id = id;
    section.children.emplace_back(Content(Text{std::move(text)}));
    return Node(Container(Box<Section>(std::move(section))));
}

// Enough boxes to fill every chunk size and several of the largest.
constexpr std::size_t kMany = 150000;

TEST(NodeMemory, BoxesOutliveTheirScopeAcrossChunksAndDropInAnyOrder) {
    std::vector<Box<Text>> boxes;
    {
        const NodeMemoryScope scope;
        boxes = make_texts(kMany);
    }
    expect_texts(boxes, 0, 1);
    // Dropping every other box leaves every chunk partly alive.
    std::vector<Box<Text>> kept;
    for (std::size_t i = 0; i < boxes.size(); i += 2) {
        kept.push_back(std::move(boxes[i]));
    }
    boxes.clear();
    expect_texts(kept, 0, 2);
}

TEST(NodeMemory, ATreeMovedToAnotherThreadIsDroppedThereWhileTheScopeGoesOn) {
    const NodeMemoryScope scope;
    NodeList tree;
    for (std::uint64_t id = 0; id < 20000; ++id) {
        tree.push_back(section_with_text(id, text_of(id)));
    }
    std::thread dropper([moved = std::move(tree)]() mutable { moved.clear(); });
    // The chunk in use is shared with the boxes being dropped over there.
    const std::vector<Box<Text>> more = make_texts(20000, 7);
    dropper.join();
    expect_texts(more, 7, 1);
}

TEST(NodeMemory, CopiesAreIndependentOfTheOriginalAndOfItsScope) {
    std::optional<Node> original;
    {
        const NodeMemoryScope scope;
        original = section_with_text(3, "made in the scope");
    }
    Node copy = *original;
    original.reset();
    const auto& section = *get<Box<Section>>(get<Container>(copy));
    ASSERT_EQ(section.children.size(), 1u);
    const auto& text = get<Text>(get<Content>(section.children[0]));
    EXPECT_EQ(text.text, "made in the scope");
    EXPECT_EQ(section.id, 3u);
}

TEST(NodeMemory, NestedScopesEachKeepTheirBoxes) {
    std::vector<Box<Text>> outer_boxes;
    std::vector<Box<Text>> inner_boxes;
    {
        const NodeMemoryScope outer;
        outer_boxes = make_texts(1000);
        {
            const NodeMemoryScope inner;
            inner_boxes = make_texts(100000, 1000);
        }
        // The outer scope resumes in the chunk it was filling.
        std::vector<Box<Text>> after = make_texts(1000, 101000);
        std::move(after.begin(), after.end(), std::back_inserter(outer_boxes));
    }
    inner_boxes.clear();
    ASSERT_EQ(outer_boxes.size(), 2000u);
    for (std::size_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(outer_boxes[i]->text, text_of(i));
        EXPECT_EQ(outer_boxes[1000 + i]->text, text_of(101000 + i));
    }
}

TEST(NodeMemory, AssigningOverABoxDropsTheOldValueInItsChunk) {
    const NodeMemoryScope scope;
    Box<Text> box(Text{"first"});
    Box<Text> other(Text{"second"});
    box = other;
    EXPECT_EQ(box->text, "second");
    box = Box<Text>(Text{"third"});
    EXPECT_EQ(box->text, "third");
    EXPECT_EQ(other->text, "second");
}

TEST(NodeMemory, OptionalBoxesAreFilledReplacedAndEmptiedInAndOutOfTheirScope) {
    OptionalBox<Text> kept;
    OptionalBox<Text> emptied;
    {
        const NodeMemoryScope scope;
        kept = Text{"made in the scope"};
        emptied.emplace(Text{"dropped in the scope"});
        emptied = std::nullopt;
        OptionalBox<Text> other(Text{"replaced"});
        other.emplace(Text{"replacement"});
        kept = other;
        EXPECT_EQ(other->text, "replacement");
    }
    EXPECT_FALSE(emptied.has_value());
    EXPECT_TRUE(emptied == std::nullopt);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->text, "replacement");
    // A copy made outside any scope is a heap box equal to the chunk one.
    const OptionalBox<Text> copy = kept;
    EXPECT_TRUE(copy == kept);
    kept = Text{"overwritten in place"};
    EXPECT_EQ(copy->text, "replacement");
    EXPECT_FALSE(copy == kept);
    EXPECT_FALSE(copy == OptionalBox<Text>{});
}

// An optional box reads as the `std::optional` it stands for, either way round.
TEST(NodeMemory, OptionalBoxesCompareWithOptionalsAndFallBackLikeThem) {
    struct Case {
        std::optional<std::string> boxed;
        std::optional<std::string> other;
        bool equal;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true}, {std::nullopt, "", false},
        {"", std::nullopt, false},          {"name", "name", true},
        {"name", "other", false},
    };
    for (const Case& c : cases) {
        const OptionalBox<std::string> box = c.boxed;
        EXPECT_EQ(box == c.other, c.equal) << c.boxed.value_or("(none)");
        EXPECT_EQ(c.other == box, c.equal) << c.boxed.value_or("(none)");
        EXPECT_EQ(box.value_or("(none)"), c.boxed.value_or("(none)"));
    }
}

TEST(NodeMemory, ChildListsGrowShrinkAndMoveOutOfTheirScope) {
    // Lists small enough for a chunk and lists too large for one, grown one node at a time,
    // so that every buffer size is taken from both places and given back.
    std::vector<NodeList> lists;
    {
        const NodeMemoryScope scope;
        for (std::size_t size : {1u, 2u, 5u, 42u, 43u, 100u, 5000u}) {
            NodeList list;
            for (std::size_t i = 0; i < size; ++i) {
                list.push_back(section_with_text(i, text_of(i)));
            }
            lists.push_back(std::move(list));
        }
        lists[2].shrink_to_fit();
        lists[3].erase(lists[3].begin(), lists[3].begin() + 10);
        lists[3].shrink_to_fit();
    }
    NodeList heap_copy = lists[6];
    lists.pop_back();
    ASSERT_EQ(heap_copy.size(), 5000u);
    const auto text_at = [](const NodeList& list, std::size_t i) {
        const auto& section = *get<Box<Section>>(get<Container>(list[i]));
        return get<Text>(get<Content>(section.children[0])).text;
    };
    EXPECT_EQ(text_at(heap_copy, 4999), text_of(4999));
    EXPECT_EQ(lists[2].size(), 5u);
    EXPECT_EQ(text_at(lists[2], 4), text_of(4));
    EXPECT_EQ(lists[3].size(), 32u);
    EXPECT_EQ(text_at(lists[3], 0), text_of(10));
}

#if defined(__SANITIZE_ADDRESS__)
TEST(NodeMemoryDeathTest, UsingADroppedBoxInAChunkIsCaught) {
    EXPECT_DEATH(
        {
            const NodeMemoryScope scope;
            std::optional<Box<Text>> keep(Text{"kept alive beside it"});
            auto dropped = std::make_optional<Box<Text>>(Text{"dropped"});
            const Text* stale = &**dropped;
            dropped.reset();
            volatile std::size_t size = stale->text.size();
            (void)size;
        },
        "use-after-poison");
}
#endif

}  // namespace
}  // namespace nivra
