/*
 * Runs build_search for each flag combination in layer_test::stacks() and checks that the layers,
 * timings and trace lines follow the flags while the search result stays the same.
 */
#include <gtest/gtest.h>

#include "engine_app/configure/engine_factory.h"
#include "indexer/search/search_core.h"
#include "indexer/search/search_meter.h"
#include "indexer/search/search_trace.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

TEST(BuildSearch, StacksTheLayersTheFlagsAskFor) {
    const WordIndex index = WordIndex::from_entries({{"bar", {3}}});
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        const SharedMetrics metrics = stack.metrics ? metrics::create_shared() : nullptr;
        // Must exist before the search runs, since its trace lines are read from here.
        const testing::LogCapture capture;
        const auto search = engine_factory::build_search(metrics, stack.trace);
        // "ba" begins the key "bar", so section 3 matches; this one call also produces the timings
        // and trace lines compared below.
        EXPECT_EQ(search->search("ba", {3}, index), std::vector<std::uint64_t>{3}) << stack.name;

        EXPECT_EQ((layer_test::layer_names<SearchTrace, SearchMeter, SearchCore>(*search)),
                  stack.layers)
            << stack.name;
        EXPECT_EQ(layer_test::stopped_timings(metrics), stack.timings("search.search"))
            << stack.name;
        EXPECT_EQ(layer_test::trace_lines(capture), stack.trace_lines("search.search"))
            << stack.name;
    }
}

}  // namespace
}  // namespace nivra
