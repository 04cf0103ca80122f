// The markdown import against cmark-gfm's own parse (feed and finish) of the same text with
// the same extensions. Goal: the import within 2x of cmark-gfm's parse alone. Freeing either
// tree is not timed: the import's caller keeps its result, and the parse alone is the
// reference. The first parse of a fresh process is several times slower for both (the heap
// grows then, see warm_heap.cpp), so the text is parsed once, untimed, before measuring.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "generated_markdown.h"
#include "parser_markdown/parser.h"

namespace {

constexpr std::size_t kSize = 10 * 1024 * 1024;

using Clock = std::chrono::steady_clock;

// Parses with cmark-gfm alone and returns how long feed and finish took.
Clock::duration cmark_parse(const std::string& text) {
    const nivra::bench::CmarkParser parser = nivra::bench::cmark_gfm_parser();
    const auto start = Clock::now();
    cmark_parser_feed(parser.get(), text.data(), text.size());
    cmark_node* document = cmark_parser_finish(parser.get());
    const auto elapsed = Clock::now() - start;
    benchmark::DoNotOptimize(document);
    cmark_node_free(document);
    return elapsed;
}

// Imports and returns how long the conversion took, without dropping the result.
Clock::duration import(const std::string& text) {
    const auto start = Clock::now();
    nivra::ParsedContent content = nivra::MarkdownParser::convert(text);
    const auto elapsed = Clock::now() - start;
    benchmark::DoNotOptimize(content);
    return elapsed;
}

const std::string& markdown_text() {
    static const std::string text = [] {
        std::string generated = nivra::bench::generated_markdown(kSize);
        import(generated);
        cmark_parse(generated);
        return generated;
    }();
    return text;
}

void BM_MarkdownImport(benchmark::State& state) {
    const std::string& text = markdown_text();
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(import(text)).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MarkdownImport)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CmarkGfmParseAlone(benchmark::State& state) {
    const std::string& text = markdown_text();
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(cmark_parse(text)).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CmarkGfmParseAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in one run, alternating, so that the ratio is not skewed by the machine's load
// drifting between two separate benchmarks.
void BM_MarkdownImportToCmarkRatio(benchmark::State& state) {
    const std::string& text = markdown_text();
    Clock::duration import_time{};
    Clock::duration cmark_time{};
    for (auto _ : state) {
        import_time += import(text);
        cmark_time += cmark_parse(text);
    }
    state.counters["import_to_cmark"] =
        std::chrono::duration<double>(import_time) / std::chrono::duration<double>(cmark_time);
}
BENCHMARK(BM_MarkdownImportToCmarkRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
