// Goals (reported, never asserted), in MB/s of the input text of a 10 MB document, each
// against parsing that text: plain text (format 8) at least as fast as the parse; the
// annotated dump (format 4) and the display text (format 7) within twice its time. Plain
// text of nested properties that take their content grows linearly with their number.

#include <benchmark/benchmark.h>

#include "content/dump/display_text.h"
#include "content/dump/document_dump.h"
#include "generated_markup.h"
#include "render_text/text_render/actual_render_factory.h"

namespace {

using namespace nivra;

void set_input_bytes(benchmark::State& state) {
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * bench::ten_megabyte_markup().size()));
}

void BM_ParseMarkup(benchmark::State& state) {
    const NivraParser parser(false, CommentMode::Keep);
    for (auto _ : state) {
        ParsedContent content = parser.parse_str(bench::ten_megabyte_markup());
        benchmark::DoNotOptimize(content);
    }
    set_input_bytes(state);
}
BENCHMARK(BM_ParseMarkup)->Unit(benchmark::kMillisecond);

void BM_PlainText(benchmark::State& state) {
    const Document& parsed = bench::ten_megabyte_document();
    for (auto _ : state) {
        std::string text = nivra_render_text::render_document(parsed);
        benchmark::DoNotOptimize(text);
    }
    set_input_bytes(state);
}
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);

void BM_Dump(benchmark::State& state) {
    const Document& parsed = bench::ten_megabyte_document();
    for (auto _ : state) {
        std::string text;
        document_dump::render(parsed, text);
        benchmark::DoNotOptimize(text);
    }
    set_input_bytes(state);
}
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond);

void BM_DisplayText(benchmark::State& state) {
    const Document& parsed = bench::ten_megabyte_document();
    for (auto _ : state) {
        std::string text;
        to_display_text(parsed, text);
        benchmark::DoNotOptimize(text);
    }
    set_input_bytes(state);
}
BENCHMARK(BM_DisplayText)->Unit(benchmark::kMillisecond);

void BM_PlainTextNestedLinks(benchmark::State& state) {
    const Document nested = bench::nested_links(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string text = nivra_render_text::render_document(nested);
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainTextNestedLinks)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
