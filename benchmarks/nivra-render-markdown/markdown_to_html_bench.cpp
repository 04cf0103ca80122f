// Markdown text to the HTML of a document window (markdown import, then the HTML renderer's
// sections) against cmark-gfm turning the same text into HTML with the table,
// strikethrough and tasklist extensions. Goal: within 2.5x of cmark-gfm. Both sides are
// timed from the text to the finished HTML; freeing the trees is not timed on either side.
// The first run of a fresh process is slower for both (the heap grows), so the text is
// converted once, untimed, before measuring.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "generated_markdown.h"
#include "parser_markdown/parser.h"
#include "render_core/html/html_renderer.h"

namespace {

constexpr std::size_t kSize = 2 * 1024 * 1024;

using Clock = std::chrono::steady_clock;

struct Timed {
    Clock::duration elapsed;
    std::size_t html_bytes;
    // Of `elapsed`, the HTML renderer's part (ours only).
    Clock::duration rendering{};
};

Timed cmark_to_html(const std::string& text) {
    const nivra::bench::CmarkParser parser = nivra::bench::cmark_gfm_parser();
    const auto start = Clock::now();
    cmark_parser_feed(parser.get(), text.data(), text.size());
    cmark_node* document = cmark_parser_finish(parser.get());
    char* html = cmark_render_html(document, CMARK_OPT_DEFAULT,
                                   cmark_parser_get_syntax_extensions(parser.get()));
    const auto elapsed = Clock::now() - start;
    const std::size_t bytes = std::char_traits<char>::length(html);
    benchmark::DoNotOptimize(html);
    std::free(html);
    cmark_node_free(document);
    return {elapsed, bytes};
}

Timed nivra_to_html(const std::string& text) {
    const auto start = Clock::now();
    nivra::Document document;
    document.source = nivra::source::File{"/docs/notes.md"};
    document.children = nivra::MarkdownParser::convert(text).children;
    const auto parsed = Clock::now();
    const auto renderer = nivra::nivra_render_core_static::create_renderer(
        nivra::EngineOptions{}, document, "asset://localhost/");
    std::vector<std::string> sections = renderer->render_children(document.children);
    const auto elapsed = Clock::now() - start;
    std::size_t bytes = 0;
    for (const std::string& html : sections) {
        bytes += html.size();
    }
    benchmark::DoNotOptimize(sections.data());
    return {elapsed, bytes, start + elapsed - parsed};
}

const std::string& markdown_text() {
    static const std::string text = [] {
        std::string generated = nivra::bench::generated_markdown(kSize);
        nivra_to_html(generated);
        cmark_to_html(generated);
        return generated;
    }();
    return text;
}

void BM_MarkdownToHtmlSections(benchmark::State& state) {
    const std::string& text = markdown_text();
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(nivra_to_html(text).elapsed).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MarkdownToHtmlSections)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CmarkGfmToHtml(benchmark::State& state) {
    const std::string& text = markdown_text();
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(cmark_to_html(text).elapsed).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CmarkGfmToHtml)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in one run, alternating, so that load drifting between two separate benchmarks does
// not skew the ratio.
void BM_MarkdownToHtmlToCmarkRatio(benchmark::State& state) {
    const std::string& text = markdown_text();
    Clock::duration nivra_time{};
    Clock::duration rendering_time{};
    Clock::duration cmark_time{};
    for (auto _ : state) {
        const Timed nivra = nivra_to_html(text);
        nivra_time += nivra.elapsed;
        rendering_time += nivra.rendering;
        cmark_time += cmark_to_html(text).elapsed;
    }
    const auto seconds = [](Clock::duration duration) {
        return std::chrono::duration<double>(duration).count();
    };
    state.counters["nivra_to_cmark"] = seconds(nivra_time) / seconds(cmark_time);
    // How much of that is the HTML renderer; the rest is the markdown import.
    state.counters["rendering_to_cmark"] = seconds(rendering_time) / seconds(cmark_time);
}
BENCHMARK(BM_MarkdownToHtmlToCmarkRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
