// The markdown writer on properties nested in one another that take their content: its own
// walk never collects their text, so the time grows linearly with their number.

#include <benchmark/benchmark.h>

#include <string>

#include "generated_markup.h"
#include "render_markdown/markdown_render/actual_render_factory.h"

namespace {

void BM_WriteMarkdownNestedLinks(benchmark::State& state) {
    const nivra::Document nested =
        nivra::bench::nested_links(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string text = nivra::nivra_render_markdown::render_document(nested);
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteMarkdownNestedLinks)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
