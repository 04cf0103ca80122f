// The markdown import of lists in quotes in lists, "- > - x" line after line: every nested
// list reopens the lists it interrupted, which filled the tree twice as deep with every line
// before the harness capped its open blocks. Goal (reported, not asserted): time linear in
// the number of lines; the fitted complexity and the time per line show it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "parser_markdown/parser.h"

namespace {

std::string lines(std::int64_t count) {
    std::string text;
    for (std::int64_t i = 0; i < count; ++i) {
        text += "- > - x\n";
    }
    return text;
}

void BM_ImportListsInQuotesInLists(benchmark::State& state) {
    const std::string text = lines(state.range(0));
    for (auto _ : state) {
        nivra::ParsedContent content = nivra::MarkdownParser::convert(text);
        benchmark::DoNotOptimize(content);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ImportListsInQuotesInLists)
    ->RangeMultiplier(10)
    ->Range(100, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
