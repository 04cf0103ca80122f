#include <benchmark/benchmark.h>

#include "shared/components/logging/logging.h"
#include "shared/components/trace/trace_log.h"

// Trace layers stay in place on every call, so with tracing off a writer must cost no more
// than the level test (goal: 2 ns per call).

namespace {

using nivra::Timer;
namespace logging = nivra::logging;
namespace trace_log = nivra::trace_log;

void BM_TraceEnterOff(benchmark::State& state) {
    logging::set_max_level(logging::Level::debug);
    for (auto _ : state) {
        trace_log::enter("document", "document_search");
        trace_log::enter_inner("document", "document_search");
        trace_log::enter_outer("document", "document_search");
        trace_log::params("document", "document_search", "filter");
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TraceEnterOff);

void BM_TraceExitOff(benchmark::State& state) {
    logging::set_max_level(logging::Level::debug);
    const auto timer = Timer::start();
    for (auto _ : state) {
        trace_log::exit("document", "document_search", timer);
        trace_log::exit_inner("document", "document_search", timer);
        trace_log::exit_inner_plain("document", "document_search");
        trace_log::exit_outer("document", "document_search");
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TraceExitOff);

}  // namespace
