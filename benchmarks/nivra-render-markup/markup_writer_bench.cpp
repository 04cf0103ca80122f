// Goals (reported, never asserted): writing the full markup form (format 3) of a 10 MB
// document runs at least as fast, in MB/s of the input text, as parsing that text; 100,000
// properties nested in one another that take their content are written within 0.2 s (the
// writer does not read their content, so the core walk does not collect it).

#include <benchmark/benchmark.h>

#include "generated_markup.h"
#include "render_markup/markup_render.h"

namespace {

using namespace nivra;

void BM_ParseMarkup(benchmark::State& state) {
    const NivraParser parser(false, CommentMode::Keep);
    for (auto _ : state) {
        ParsedContent content = parser.parse_str(bench::ten_megabyte_markup());
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * bench::ten_megabyte_markup().size()));
}
BENCHMARK(BM_ParseMarkup)->Unit(benchmark::kMillisecond);

void BM_WriteMarkupFull(benchmark::State& state) {
    const Document& parsed = bench::ten_megabyte_document();
    for (auto _ : state) {
        std::string text =
            nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(), parsed);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * bench::ten_megabyte_markup().size()));
}
BENCHMARK(BM_WriteMarkupFull)->Unit(benchmark::kMillisecond);

void BM_WriteMarkupNestedLinks(benchmark::State& state) {
    const Document nested = bench::nested_links(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string text =
            nivra_render_markup::render_full(nivra_render_markup::create_full_lookup(), nested);
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteMarkupNestedLinks)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
