/*
 * Shows that the trace and meter scopes finish their work when the call inside them throws. Both
 * act in their constructors and destructors, so unwinding the stack stops the timer and writes the
 * exit line. The test then reads the shared metrics and the captured log.
 */
#include "shared/components/layers/layer_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testing/log_capture.h"

namespace nivra {
namespace {

// Stacked as a trace layer around a meter layer around an inner call that fails.
void failing_layered_call(const SharedMetrics& metrics) {
    // Locals are destroyed in reverse order, so the meter stops before the trace writes its exit
    // line.
    const layer_scope::Trace trace("indexer", "index");
    const layer_scope::Meter meter(metrics, "indexer.index");
    throw std::runtime_error("inner call failed");
}

TEST(LayerScope, AThrowingCallStillStopsItsTimingAndWritesItsExitLine) {
    const SharedMetrics metrics = metrics::create_shared();
    testing::LogCapture capture;

    EXPECT_THROW(failing_layered_call(metrics), std::runtime_error);

    {
        // The lock can fail, so the guard is checked before use, and the block ends it early.
        auto guard = metrics->lock();
        ASSERT_TRUE(guard.has_value());
        const std::vector<Metric>& entries = (*guard)->entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, "indexer.index");
        EXPECT_TRUE(entries[0].timer.ended_at().has_value());
    }
    const std::vector<std::string> lines = capture.messages("trace");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b    >>  indexer.index");
    const std::string exit_prefix = "b    <<  indexer.index duration=";
    EXPECT_TRUE(lines[1].starts_with(exit_prefix)) << lines[1];
    // The duration varies from run to run, so the test asks only that something follows the
    // prefix.
    EXPECT_GT(lines[1].size(), exit_prefix.size()) << lines[1];
}

}  // namespace
}  // namespace nivra
