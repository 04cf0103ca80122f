// Memory of the markdown import on the generated markdown of 10 MB. Goal (reported, not
// asserted): the parsed document within 8x its input. `document_to_input` is what the result
// keeps; `peak_to_input` the most the conversion held at once, cmark-gfm's own tree included
// (cmark-gfm allocates with calloc, which the counting allocator does not see, so its tree is
// counted from the process's resident set instead: `maxrss_MB`). Every allocation made
// through operator new is counted at the size malloc really reserved for it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "counting_allocator.h"
#include "generated_markdown.h"
#include "parser_markdown/parser.h"

namespace {

void BM_MarkdownImportMemory(benchmark::State& state) {
    static const std::string text = nivra::bench::generated_markdown(10 * 1024 * 1024);
    double kept = 0;
    double peak = 0;
    for (auto _ : state) {
        const std::int64_t before = nivra::bench::bytes_in_use();
        nivra::bench::reset_peak();
        {
            nivra::ParsedContent content = nivra::MarkdownParser::convert(text);
            benchmark::DoNotOptimize(content);
            kept = static_cast<double>(nivra::bench::bytes_in_use() - before);
        }
        peak = static_cast<double>(nivra::bench::peak_bytes() - before);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto size = static_cast<double>(text.size());
    state.counters["input_MB"] = size / (1024.0 * 1024.0);
    state.counters["document_to_input"] = kept / size;
    state.counters["peak_to_input"] = peak / size;
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MarkdownImportMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
