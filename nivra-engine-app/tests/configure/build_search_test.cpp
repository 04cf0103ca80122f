#include <gtest/gtest.h>

#include "engine_app/configure/engine_factory.h"
#include "indexer/search/search_core.h"
#include "indexer/search/search_meter.h"
#include "indexer/search/search_trace.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using Lines = std::vector<std::string>;

Lines trace_lines(const testing::LogCapture& capture) {
    Lines lines;
    for (std::string line : capture.messages("trace")) {
        const std::size_t duration = line.find(" duration=");
        if (duration != std::string::npos) {
            line.resize(duration + 10);
        }
        lines.push_back(line);
    }
    return lines;
}

Lines stopped_timings(const SharedMetrics& metrics) {
    Lines names;
    auto guard = metrics->lock_ignoring_poison();
    for (const Metric& metric : guard->entries()) {
        if (metric.timer.ended_at()) {
            names.push_back(metric.name);
        }
    }
    return names;
}

TEST(BuildSearch, StacksTheLayersTheFlagsAskFor) {
    WordIndex index;
    index.words["bar"] = {3};
    const Lines traced{"b    >>  search.search", "b    <<  search.search duration="};
    struct Case {
        const char* name;
        bool metrics;
        bool trace;
        Lines timings;
        Lines trace_lines;
    };
    const Case cases[] = {
        {"debug only: the bare core", false, false, {}, {}},
        {"metrics", true, false, {"search.search"}, {}},
        {"trace", false, true, {}, traced},
        {"both", true, true, {"search.search"}, traced},
    };
    for (const Case& c : cases) {
        const SharedMetrics metrics = c.metrics ? metrics::create_shared() : nullptr;
        const testing::LogCapture capture;
        const auto search = engine_factory::build_search(metrics, c.trace);
        EXPECT_EQ(search->search("ba", {3}, index), std::vector<std::uint64_t>{3}) << c.name;

        const Search* layer = search.get();
        if (c.trace) {
            const auto* trace = dynamic_cast<const SearchTrace*>(layer);
            ASSERT_NE(trace, nullptr) << c.name;
            layer = &trace->inner();
        }
        if (c.metrics) {
            const auto* meter = dynamic_cast<const SearchMeter*>(layer);
            ASSERT_NE(meter, nullptr) << c.name;
            layer = &meter->inner();
            EXPECT_EQ(stopped_timings(metrics), c.timings) << c.name;
        }
        EXPECT_NE(dynamic_cast<const SearchCore*>(layer), nullptr) << c.name;
        EXPECT_EQ(trace_lines(capture), c.trace_lines) << c.name;
    }
}

}  // namespace
}  // namespace nivra
