// Peak memory of the plain-text parser on a generated log of one million lines of about 100
// bytes. Goal (reported, not asserted): the parse's peak below 6x the input size. Every
// allocation of this process is counted at the size malloc really reserved for it, so the
// figure includes the allocator's rounding.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "counting_allocator.h"
#include "generated_log.h"
#include "parser_nivra/text/text_parser.h"

namespace {

void BM_TextParseLogPeakMemory(benchmark::State& state) {
    static const std::string text = nivra::bench::generated_log();
    const nivra::TextParser parser;
    double ratio = 0;
    for (auto _ : state) {
        const std::int64_t before = nivra::bench::bytes_in_use();
        nivra::bench::reset_peak();
        {
            nivra::ParsedContent content = parser.parse_str(text);
            benchmark::DoNotOptimize(content);
        }
        ratio = static_cast<double>(nivra::bench::peak_bytes() - before) /
                static_cast<double>(text.size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["input_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_to_input"] = ratio;
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextParseLogPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
