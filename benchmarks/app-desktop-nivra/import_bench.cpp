// frontend::convert_markdown, the one step of the markdown import and the clipboard
// conversion, against its two parts run separately on the same input: the markdown import
// (parse) and the markup writer. Goals (reported, never asserted): at least 20 MB/s, and at
// most 1.2 times the two parts. The ratio runs both forms alternately in one benchmark, so that
// a shared machine's drifting load does not skew it; it also reports the conversion against
// cmark-gfm's parse alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app_desktop_nivra/modules/import/import_orchestrator.h"
#include "content/data/types/document.h"
#include "document_manager/render_format.h"
#include "engine_app/configure/engine_factory.h"
#include "generated_markdown.h"
#include "parser_markdown/parser.h"

namespace {

using Clock = std::chrono::steady_clock;

const nivra::EngineFactory& engine() {
    static const auto factory = [] {
        auto created = nivra::EngineFactory::create(false, false, false, 3, "");
        if (!created) {
            std::abort();
        }
        return std::make_unique<nivra::EngineFactory>(std::move(*created));
    }();
    return *factory;
}

const std::string& markdown(std::int64_t bytes) {
    static const std::string small = nivra::bench::generated_markdown(100 * 1024);
    static const std::string large = nivra::bench::generated_markdown(1024 * 1024);
    return bytes <= 100 * 1024 ? small : large;
}

Clock::duration convert(const std::string& text) {
    const auto start = Clock::now();
    auto markup = nivra::import::frontend::convert_markdown(engine(), text);
    const auto elapsed = Clock::now() - start;
    benchmark::DoNotOptimize(markup);
    return elapsed;
}

struct Parts {
    Clock::duration import{};
    Clock::duration writer{};
    Clock::duration total() const { return import + writer; }
};

// The import and the writer, each timed on its own. Building the document between them is
// not timed; dropping it is, with the writer, because the conversion drops it too (freeing the
// tree is a fifth of the work).
Parts parts(const std::string& text) {
    auto start = Clock::now();
    auto content = nivra::MarkdownParser::convert(text);
    const auto parsed = Clock::now() - start;
    auto document =
        std::make_unique<nivra::Document>(nivra::Document::new_import(std::move(content)));
    start = Clock::now();
    auto markup = nivra::render_format::render_document(*document, nivra::RenderFormat::Markup);
    document.reset();
    const auto written = Clock::now() - start;
    benchmark::DoNotOptimize(markup);
    return {parsed, written};
}

// cmark-gfm's parse alone, the machine's yardstick: on a shared machine the MB/s of one run
// say little, the conversion's multiple of this parse says more.
Clock::duration cmark_parse(const std::string& text) {
    const auto parser = nivra::bench::cmark_gfm_parser();
    const auto start = Clock::now();
    cmark_parser_feed(parser.get(), text.data(), text.size());
    cmark_node* document = cmark_parser_finish(parser.get());
    const auto elapsed = Clock::now() - start;
    cmark_node_free(document);
    return elapsed;
}

void BM_ConvertMarkdown(benchmark::State& state) {
    const auto& text = markdown(state.range(0));
    convert(text);
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(convert(text)).count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConvertMarkdown)
    ->Arg(100 * 1024)
    ->Arg(1024 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ImportAndWriterSeparately(benchmark::State& state) {
    const auto& text = markdown(state.range(0));
    parts(text);
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(parts(text).total()).count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ImportAndWriterSeparately)
    ->Arg(100 * 1024)
    ->Arg(1024 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ConvertToPartsRatio(benchmark::State& state) {
    const auto& text = markdown(state.range(0));
    Clock::duration converted{};
    Clock::duration cmark{};
    Parts separately;
    for (auto _ : state) {
        converted += convert(text);
        cmark += cmark_parse(text);
        const auto run = parts(text);
        separately.import += run.import;
        separately.writer += run.writer;
    }
    const auto seconds = [](Clock::duration duration) {
        return std::chrono::duration<double>(duration).count();
    };
    state.counters["convert_to_parts"] = seconds(converted) / seconds(separately.total());
    state.counters["writer_share"] = seconds(separately.writer) / seconds(separately.total());
    state.counters["convert_to_cmark"] = seconds(converted) / seconds(cmark);
    state.counters["convert_MB_per_s"] = static_cast<double>(state.iterations()) *
                                         static_cast<double>(text.size()) / 1e6 /
                                         seconds(converted);
}
BENCHMARK(BM_ConvertToPartsRatio)
    ->Arg(100 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
