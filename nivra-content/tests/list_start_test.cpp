/*
 * Pins how block::list_start gets a bullet's first number from its second attribute: an integer
 * passes through, text is read as a number or as letters, and other kinds of value give none.
 */
#include "content/utils/block.h"

#include <gtest/gtest.h>

#include "testing/content/print.h"

namespace nivra {
namespace {

Block bullet_block(ElementAttributes attributes) {
    return Block{block_id::bullet, std::move(attributes), {}};
}

// The first attribute stays Decimal in each case, so a letter result such as 3 for "c" comes from
// the second text alone.
Block bullet_with_start(Value second) {
    return bullet_block(std::vector<Value>{Value{BulletStyle::Decimal}, std::move(second)});
}

TEST(ListStart, FromTheSecondAttribute) {
    struct Case {
        Value second;
        std::optional<std::int64_t> expected;
    };
    // Letters are digits by place: "AB" is 1*26+2 = 28 and "βα" is 2*23+1 = 47. Twenty letters
    // exceed 64 bits and the result wraps, even below zero, while a decimal one past the int64
    // maximum gives 1, like other unreadable text. Only values that are neither integer nor
    // readable as text give nullopt.
    const Case cases[] = {
        {Value{std::int64_t{5}}, 5},
        {Value::string(" 7 "), 7},
        {Value::string("-3"), -3},
        {Value::string("+4"), 4},
        {Value::string("c"), 3},
        {Value::string("AB"), 28},
        {Value::string("zz"), 702},
        {Value::string("aaa"), 703},
        {Value::string("γ"), 3},
        {Value::string("Γ"), 3},
        {Value::string("ς"), 18},
        {Value::string("αα"), 24},
        {Value::string("βα"), 47},
        {Value::string("ααα"), 553},
        {Value::string("zzzzzzzzzzzzzzzzzzzz"), -1076669761153096746},
        {Value::string("ωωωωωωωωωωωωωωωωωωωω"), 7396122924178333424},
        {Value::string("3b"), 1},
        {Value::string(""), 1},
        {Value::string(" \u00A0"), 1},
        {Value::string("9223372036854775808"), 1},
        {Value::string("aβ"), 1},
        {Value{BulletStyle::LowerAlpha}, std::nullopt},
        {Value::invalid("3"), std::nullopt},
        {Value{true}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(block::list_start(bullet_with_start(c.second)), c.expected)
            << fmt::format("{}", c.second);
    }
}

TEST(ListStart, NeedsTwoAttributes) {
    EXPECT_EQ(block::list_start(bullet_block(std::nullopt)), std::nullopt);
    EXPECT_EQ(block::list_start(bullet_block(std::vector<Value>{})), std::nullopt);
    // A lone integer sits in the first slot, so its 4 is not taken as a start.
    EXPECT_EQ(block::list_start(bullet_block(std::vector<Value>{Value{std::int64_t{4}}})),
              std::nullopt);
}

}  // namespace
}  // namespace nivra
