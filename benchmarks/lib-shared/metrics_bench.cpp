#include <benchmark/benchmark.h>

#include "shared/components/metrics/metrics.h"

// A meter layer pays one start and one stop per call (goal: 300 ns for the pair, uncontended).

namespace {

namespace metrics = nivra::metrics;

void BM_MetricsStartStopPair(benchmark::State& state) {
    const auto shared = metrics::create_shared();
    std::int64_t pairs = 0;
    for (auto _ : state) {
        metrics::start(shared, "parser.parse_str");
        metrics::stop(shared, "parser.parse_str");
        // The registry keeps every entry until cleared; clearing now and then keeps memory
        // flat without timing the clear.
        if (++pairs % 4096 == 0) {
            state.PauseTiming();
            (*shared->lock())->clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MetricsStartStopPair);

}  // namespace
