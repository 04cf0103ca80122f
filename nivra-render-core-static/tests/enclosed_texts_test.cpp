/*
 * Compares EnclosedTexts, which answers for many properties of one list, with
 * collect_property_text, which walks the list anew for one property. The lists cover nesting,
 * siblings, stray and absent terminators, containers and content kinds. A second test checks the
 * error for content nested too deeply.
 */
#include "renders/enclosed_texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_core/renders/renderer.h"
#include "testing/content/tree.h"

namespace nivra {
namespace {

using namespace tree;

// The name appears in the failure message; the nodes are one flat list in which properties and
// terminators pair up by position.
struct EnclosedCase {
    const char* name;
    NodeList nodes;
};

// Whatever properties of the list the walk asks about, in increasing order, each gets the text
// that collecting it on its own gives.
TEST(EnclosedTexts, AgreeWithCollectingEachPropertyOnItsOwn) {
    std::vector<EnclosedCase> cases;
    cases.push_back({"nested, with a line break and text after",
                     {content_property(28), text("a"), line_break(true), property(0), text("b"),
                      terminator(), text("c"), terminator(), text("after")}});
    cases.push_back(
        {"siblings, the last unterminated",
         {content_property(28), text("a"), terminator(), text("between"), content_property(22),
          text("b"), terminator(), property(27), text("c"), line_break()}});
    cases.push_back({"stray terminators before and between",
                     {terminator(), text("x"), property(0), text("a"), terminator(), terminator(),
                      property(8), property(2), text("b"), terminator(), text("c")}});
    cases.push_back({"containers and content kinds",
                     {property(28), block(0, {text("x"), line_break(), text("y")}), check(true),
                      image("a.png"), heading(0), html("<b>"), property(0), divider(), terminator(),
                      terminator(), section(1, {text("z")})}});
    cases.push_back({"a chain of properties around one text",
                     {property(28), property(28), property(28), property(28), text("x"),
                      terminator(), terminator(), text("y"), terminator(), terminator()}});
    for (const EnclosedCase& c : cases) {
        // Positions are gathered from front to back, which gives the increasing order that the
        // queries below must keep.
        std::vector<std::size_t> properties;
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            if (holds_alternative<Property>(c.nodes[i])) {
                properties.push_back(i);
            }
        }
        // Bit k of the mask decides whether property k is asked about. Three properties give the
        // masks 0 to 7, and mask 5 asks for the first and third while skipping the second.
        for (unsigned subset = 0; subset < (1U << properties.size()); ++subset) {
            // Built anew for each subset, so that answers given for one cannot influence the next.
            EnclosedTexts enclosed(c.nodes);
            for (std::size_t k = 0; k < properties.size(); ++k) {
                if ((subset & (1U << k)) == 0) {
                    continue;
                }
                const std::size_t position = properties[k];
                // Collecting starts one past the property, since starting on it would count it as
                // a nested one and run past its terminator.
                EXPECT_EQ(enclosed.of(position),
                          renderer::collect_property_text(c.nodes, position + 1))
                    << c.name << ", property at " << position << ", subset " << subset;
            }
        }
    }
}

TEST(EnclosedTexts, NestingBeyondTheLimitIsAnInternalError) {
    NodeList list;
    list.push_back(content_property(28));
    // Two thousand levels lie well above the limit of 1024 that the message names.
    list.push_back(nested_blocks(block_id::block, 2'000));
    list.push_back(terminator());
    EnclosedTexts enclosed(list);
    try {
        (void)enclosed.of(0);
        // Reached only when of returns normally, which would otherwise let the test pass without
        // an error.
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_STREQ(error.what(), "Nesting depth exceeds 1024 levels.");
    }
    // The deep list is handed over to be taken apart here, after the last use of enclosed, instead
    // of being left to go out of scope.
    dismantle(std::move(list));
}

}  // namespace
}  // namespace nivra
