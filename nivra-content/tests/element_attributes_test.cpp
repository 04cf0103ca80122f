/*
 * Checks the attribute lists of elements and the values they hold. One table of lists is built
 * both under a NodeMemoryScope and outside one, then copied, moved and compared, with expect_holds
 * testing presence, values and debug form. The other tests cover taking values out of a gathering
 * vector and the two forms of a colour.
 */
#include "content/data/types/element_attributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/data/types/node_memory.h"

namespace nivra {
namespace {

struct ListCase {
    const char* name;
    // An absent list and an empty one are different cases: they print as None and Some([]) and
    // must not compare equal.
    std::optional<std::vector<Value>> values;
    const char* debug;
};

std::vector<ListCase> list_cases() {
    return {
        {"absent", std::nullopt, "None"},
        {"present and empty", std::vector<Value>{}, "Some([])"},
        {"indent depth", std::vector<Value>{Value{std::int64_t{2}}}, "Some([Integer(2)])"},
        {"bullet style and start",
         std::vector<Value>{Value{BulletStyle::Decimal}, Value{std::int64_t{4}}},
         "Some([Bullet(Decimal), Integer(4)])"},
        {"boxed kinds",
         std::vector<Value>{Value::custom_color("ff8800"), Value{ColorName::Red},
                            Value::string("a b"), Value::invalid("x"), Value{true}},
         "Some([Color(Value(\"ff8800\")), Color(Name(Red)), String(\"a b\"), Invalid(\"x\"), "
         "Boolean(true)])"},
    };
}

ElementAttributes make(const ListCase& c) {
    return c.values ? ElementAttributes(*c.values) : ElementAttributes(std::nullopt);
}

void expect_holds(const ElementAttributes& attributes, const ListCase& c) {
    // A failed ASSERT_EQ returns from this helper only, which keeps an absent list from being
    // dereferenced below while the calling test goes on.
    ASSERT_EQ(attributes.has_value(), c.values.has_value()) << c.name;
    if (c.values) {
        EXPECT_EQ(std::vector<Value>((*attributes).begin(), (*attributes).end()), *c.values)
            << c.name;
        EXPECT_EQ(attributes->size(), c.values->size()) << c.name;
    }
    std::string debug;
    write_debug(debug, attributes);
    EXPECT_EQ(debug, c.debug) << c.name;
}

// Each list made in a parser's scope and on the heap reads back its values, copies deeply
// to either place, and tells absent from empty.
TEST(ElementAttributes, ListsReadBackCopyAndCompareInAndOutOfAScope) {
    for (const ListCase& c : list_cases()) {
        // Declared outside the inner block, so that both lists are read after the scope they were
        // made in has ended.
        std::optional<ElementAttributes> from_chunk;
        std::optional<ElementAttributes> copied_in_scope;
        {
            const NodeMemoryScope scope;
            from_chunk.emplace(make(c));
            // The source of this copy dies with the block, so the copy must hold values of its
            // own.
            const ElementAttributes dropped_in_scope = make(c);
            copied_in_scope.emplace(dropped_in_scope);
        }
        const ElementAttributes from_heap = make(c);
        expect_holds(*from_chunk, c);
        expect_holds(*copied_in_scope, c);
        expect_holds(from_heap, c);
        EXPECT_TRUE(*from_chunk == from_heap) << c.name;

        ElementAttributes copy = *from_chunk;
        // The original goes away before the copy is read, so the copy cannot lean on its storage.
        from_chunk.reset();
        expect_holds(copy, c);

        ElementAttributes moved = std::move(copy);
        expect_holds(moved, c);
        // A list that was moved from must read as absent, which is more than the unspecified state
        // that standard containers promise.
        EXPECT_FALSE(copy.has_value()) << c.name;
        EXPECT_TRUE(copy == std::nullopt) << c.name;

        // The table is compared with itself pair by pair, and only entries of the same name may be
        // equal.
        for (const ListCase& other : list_cases()) {
            EXPECT_EQ(moved == make(other), std::string(c.name) == other.name)
                << c.name << " against " << other.name;
        }
    }
}

TEST(ElementAttributes, TakingGatheredValuesLeavesTheGatheringListEmptyWithItsBuffer) {
    std::vector<Value> gathered;
    // Taking from an empty vector gives absent attributes, not a present and empty list.
    EXPECT_FALSE(ElementAttributes::take_nonempty(gathered).has_value());

    gathered.reserve(8);
    gathered.push_back(Value{BulletStyle::Disc});
    gathered.push_back(Value::string("second"));
    const Value* buffer = gathered.data();
    const ElementAttributes taken = ElementAttributes::take_nonempty(gathered);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->size(), 2u);
    EXPECT_EQ(taken->front(), Value{BulletStyle::Disc});
    EXPECT_EQ((*taken)[1].to_text(), "second");
    EXPECT_TRUE(gathered.empty());
    // With the same buffer in place, a caller can gather further values without a new allocation
    // as long as they fit its capacity.
    EXPECT_EQ(gathered.data(), buffer);
}

// A colour keeps its name in the word that would otherwise point to a custom colour's box.
TEST(ElementAttributes, ColoursKeepEveryNameAndCustomDigits) {
    // The loop relies on Transparent being the last name; a name added after it would not be
    // tested.
    for (int i = 0; i <= static_cast<int>(ColorName::Transparent); ++i) {
        const auto name = static_cast<ColorName>(i);
        const ColorValue color(name);
        EXPECT_EQ(color.name(), name) << i;
        EXPECT_TRUE(ColorValue(color) == color) << i;
        EXPECT_FALSE(color == ColorValue(CustomColor{"80ff00"})) << i;
    }
    ColorValue custom(CustomColor{"80ff00"});
    ColorValue copy = custom;
    EXPECT_EQ(custom.name(), std::nullopt);
    EXPECT_EQ(copy.custom().text, "80ff00");
    EXPECT_TRUE(copy == custom);
    // Custom digits are compared as text, so the same colour in capitals counts as different.
    EXPECT_FALSE(copy == ColorValue(CustomColor{"80FF00"}));
    // Giving the source a named colour must leave the digits held by the copy alone.
    custom = ColorValue(ColorName::Red);
    EXPECT_EQ(copy.custom().text, "80ff00");
    const ColorValue moved = std::move(copy);
    EXPECT_EQ(moved.custom().text, "80ff00");
}

}  // namespace
}  // namespace nivra
