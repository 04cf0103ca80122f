/*
 * Exercises two kinds of renderer that append to a caller's string. The no-op block and property
 * must add nothing, whatever they are given. The wrapped block turns four fragment lists, one per
 * slot, into output, filling the attribute fragments from the block's first attribute.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/data/types.h"
#include "content/render_objects/render_noop_block.h"
#include "content/render_objects/wrapped_element_block.h"
#include "render_core/renders/render_element.h"

namespace nivra {
namespace {

// Every slot appends to a text that is already there, so a slot that wrote nothing leaves
// it exactly as it was.
constexpr std::string_view kBefore = "before|";

TEST(RenderNoopObjects, LeaveTheOutputUnchanged) {
    const auto block = RenderNoopBlock::create();
    std::string out(kBefore);
    block->start(out);
    block->end(out);
    block->separator_start(out);
    block->separator_end(out);
    EXPECT_EQ(out, kBefore);

    const auto property = RenderNoopProperty::new_core();
    // Carries a real value, and start_with_content below gets real content too, so an unchanged
    // output shows that both are ignored and not merely absent.
    const PropertyElement bold{property_id::bold, std::vector<Value>{Value::string("x")}, true};
    property->start(bold, out);
    property->start_with_content(bold, "content", out);
    property->end(bold, out);
    EXPECT_EQ(out, kBefore);
}

TEST(RenderNoopObjects, DescribeThemselves) {
    std::string block_text;
    RenderNoopBlock::create()->fmt(block_text);
    EXPECT_EQ(block_text, "RenderNoopBlock");
    std::string property_text;
    RenderNoopProperty::new_core()->fmt(property_text);
    EXPECT_EQ(property_text, "RenderNoopProperty");
}

// Mixes static text with three fragments that depend on an attribute: a plain one, one that adds
// its brackets only when there is a value, and one that writes the value for a URL.
BlockTemplate<HtmlFragment> template_with_every_list() {
    return BlockTemplate<HtmlFragment>{
        .start = {fragment::StaticAttribute{"<s "}, fragment::Attribute{},
                  fragment::StaticAttribute{">"}},
        .end = {fragment::OptionalAttributeWith{"(", ")"}, fragment::StaticAttribute{"</s>"}},
        .separator_start = {fragment::StaticAttribute{"["}},
        .separator_end = {fragment::AttributeOrContentUrl{}, fragment::StaticAttribute{"]"}},
    };
}

TEST(WrappedElementBlock, WritesEachListWithTheBlocksAttributes) {
    const BlockTemplate<HtmlFragment> render = template_with_every_list();
    struct Case {
        const char* name;
        ElementAttributes attributes;
        const char* expected;
    };
    // Bars separate the four slots in the order start, end, separator start, separator end. With
    // "a b" the plain fragment writes it unchanged, the optional one gives "(a b)" and the URL one
    // "a+b"; the second value, 3, appears nowhere. A missing list, an empty list and an invalid
    // first value all leave just the static text.
    const Case cases[] = {
        {"no attributes: static fragments only", std::nullopt, "<s >|</s>|[|]"},
        {"empty attribute list", std::vector<Value>{}, "<s >|</s>|[|]"},
        {"first value invalid", std::vector<Value>{Value::invalid("x")}, "<s >|</s>|[|]"},
        {"first value used", std::vector<Value>{Value::string("a b"), std::int64_t{3}},
         "<s a b>|(a b)</s>|[|a+b]"},
    };
    for (const Case& c : cases) {
        const Block block{block_id::card, c.attributes, {}};
        const auto renderer = WrappedElementBlock::create(block, render);
        std::string out;
        renderer->start(out);
        out += '|';
        renderer->end(out);
        out += '|';
        renderer->separator_start(out);
        out += '|';
        renderer->separator_end(out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(WrappedElementBlock, EmptyListsWriteNothing) {
    const BlockTemplate<HtmlFragment> render{};
    // The block does have an attribute, so the silence comes from the empty lists and not from a
    // lack of values.
    const Block block{block_id::card, std::vector<Value>{Value::string("x")}, {}};
    const auto renderer = WrappedElementBlock::create(block, render);
    std::string out(kBefore);
    renderer->start(out);
    renderer->end(out);
    renderer->separator_start(out);
    renderer->separator_end(out);
    EXPECT_EQ(out, kBefore);
}

}  // namespace
}  // namespace nivra
