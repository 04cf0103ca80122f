#include <gtest/gtest.h>

#include "engine_app/configure/engine_factory.h"
#include "indexer/search/search_core.h"
#include "indexer/search/search_meter.h"
#include "indexer/search/search_trace.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using Lines = std::vector<std::string>;

TEST(BuildSearch, StacksTheLayersTheFlagsAskFor) {
    WordIndex index;
    index.words["bar"] = {3};
    const Lines traced{"b    >>  search.search", "b    <<  search.search duration="};
    struct Case {
        const char* name;
        bool metrics;
        bool trace;
        Lines layers;
        Lines timings;
        Lines trace_lines;
    };
    const Case cases[] = {
        {"debug only: the bare core", false, false, {"core"}, {}, {}},
        {"metrics", true, false, {"meter", "core"}, {"search.search"}, {}},
        {"trace", false, true, {"trace", "core"}, {}, traced},
        {"both", true, true, {"trace", "meter", "core"}, {"search.search"}, traced},
    };
    for (const Case& c : cases) {
        const SharedMetrics metrics = c.metrics ? metrics::create_shared() : nullptr;
        const testing::LogCapture capture;
        const auto search = engine_factory::build_search(metrics, c.trace);
        EXPECT_EQ(search->search("ba", {3}, index), std::vector<std::uint64_t>{3}) << c.name;

        EXPECT_EQ((layer_test::layer_names<SearchTrace, SearchMeter, SearchCore>(*search)),
                  c.layers)
            << c.name;
        EXPECT_EQ(layer_test::stopped_timings(metrics), c.timings) << c.name;
        EXPECT_EQ(layer_test::trace_lines(capture), c.trace_lines) << c.name;
    }
}

}  // namespace
}  // namespace nivra
