// Plain-text parse of a generated log of one million lines of about 100 bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "generated_log.h"
#include "parser_nivra/text/text_parser.h"

namespace {

void BM_TextParseLog(benchmark::State& state) {
    const nivra::TextParser parser;
    // Built on the first call and reused when the benchmark is run again. The log is parsed once
    // in here, before the timed loop, so the first parse is not measured.
    static const std::string text = [&] {
        std::string log = nivra::bench::generated_log();
        benchmark::DoNotOptimize(parser.parse_str(log));
        return log;
    }();
    for (auto _ : state) {
        // Dropped at the end of each iteration, so the time includes freeing the result.
        nivra::ParsedContent content = parser.parse_str(text);
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextParseLog)->Unit(benchmark::kMillisecond);

}  // namespace
