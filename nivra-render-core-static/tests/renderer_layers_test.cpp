/*
 * Checks what layer_renderer puts around a core renderer: timings when metrics are given, trace
 * lines when the flag is set, and nothing when neither is. The core writes the marks of
 * recording_set(), so each test can also see that the layers pass results through unchanged. The
 * tests open a LogCapture before the calls whose trace lines they count, and read the timings from
 * the same metrics object they gave to the layer.
 */
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_set.h"
#include "render_core/renders/renderer_factory.h"
#include "testing/content/tree.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using namespace tree;

// No nested lookups and no selections are passed, so elements are rendered by the recording set
// itself.
std::unique_ptr<Renderer> recording_core() {
    return std::make_unique<RendererCore>(
        renderer_lookup::build(nivra::testing::recording_set(), {}, {}));
}

TEST(LayerRenderer, MetricsAndTraceWrapOneCallEach) {
    const SharedMetrics metrics = metrics::create_shared();
    const auto renderer = nivra_render_core_static::layer_renderer(metrics, true, recording_core());
    NodeList list;
    list.push_back(section(0, {text("A")}));
    list.push_back(section(1, {text("B")}));

    nivra::testing::LogCapture capture;
    // Two sections go in, yet one start line, one end line and one timing are expected: the layers
    // wrap the call, not its elements.
    EXPECT_EQ(renderer->render_children(list),
              (std::vector<std::string>{"<s0>A</s0>", "<s1>B</s1>"}));

    const std::vector<std::string> lines = capture.messages("trace");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b    >>  renderer.render_children");
    // The duration has a number and a unit, then perhaps a three-digit rest, as in "duration=12 ms
    // 345 μs". The two mu signs in the pattern are different characters, the Greek letter and the
    // micro sign, so retyping either changes what matches.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("b    <<  renderer\\.render_children "
                                                      "duration=[0-9]+ (s  [0-9]{3} ms|ms  "
                                                      "[0-9]{3} μs|µs)")))
        << lines[1];
    EXPECT_EQ(layer_test::stopped_timings(metrics),
              std::vector<std::string>{"renderer.render_children"});
}

TEST(LayerRenderer, EveryOperationIsTimedUnderItsName) {
    const SharedMetrics metrics = metrics::create_shared();
    const auto renderer =
        nivra_render_core_static::layer_renderer(metrics, false, recording_core());
    Document document;
    document.children.push_back(section(0, {text("A")}));
    const Container container{document};
    std::string out;

    nivra::testing::LogCapture capture;
    EXPECT_EQ(renderer->render(document), "<s0>A</s0>");
    EXPECT_EQ(renderer->render_all(document.children), "<s0>A</s0>");
    renderer->render_all_to(document.children, out);
    EXPECT_EQ(renderer->render_children(document.children).size(), 1u);
    EXPECT_EQ(renderer->render_container(container), "<s0>A</s0>");
    renderer->render_container_to(container, out);
    // Both "_to" calls append to the same string, hence the section twice; the other operations
    // return their result and leave it alone.
    EXPECT_EQ(out, "<s0>A</s0><s0>A</s0>");

    EXPECT_EQ(
        layer_test::stopped_timings(metrics),
        (std::vector<std::string>{"renderer.render", "renderer.render_all",
                                  "renderer.render_all_to", "renderer.render_children",
                                  "renderer.render_container", "renderer.render_container_to"}));
    EXPECT_TRUE(capture.messages("trace").empty());
}

TEST(LayerRenderer, WithoutSettingsTheCoreIsReturned) {
    auto core = recording_core();
    // The address is taken before the move. Ownership passes to the layer function, so an equal
    // pointer proves that no wrapper was added.
    const Renderer* inner = core.get();
    const auto renderer = nivra_render_core_static::layer_renderer(nullptr, false, std::move(core));
    EXPECT_EQ(renderer.get(), inner);
}

TEST(LayerRenderer, AFailedWalkStillEndsItsLineAndTiming) {
    const SharedMetrics metrics = metrics::create_shared();
    const auto renderer = nivra_render_core_static::layer_renderer(metrics, true, recording_core());
    NodeList list;
    // Identifier 20 lies past the 14 blocks of the recording set, so the walk throws. The end line
    // and the timing must still be written while the exception leaves the call.
    list.push_back(block(20));
    nivra::testing::LogCapture capture;
    EXPECT_THROW((void)renderer->render_all(list), RenderError);
    EXPECT_EQ(capture.messages("trace").size(), 2u);
    EXPECT_EQ(layer_test::stopped_timings(metrics),
              std::vector<std::string>{"renderer.render_all"});
}

}  // namespace
}  // namespace nivra
