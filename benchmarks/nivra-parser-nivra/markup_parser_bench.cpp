// Markup parse speed. Goals (reported, not asserted): at least 3x cmark-gfm's parse rate on
// the same bytes, for the text-heavy and for the mixed text; the trace layer at log level warn
// costs under 5%; 50 MB takes no more than 55x the time of 1 MB. The ratios are measured in one
// run, alternating, so that a shared machine's drifting load does not skew them. The
// pathological inputs are timed at two sizes each so that their growth can be read off.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "generated_markdown.h"
#include "generated_markup.h"
#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/parser/parser_options.h"
#include "shared/components/logging/logging.h"

namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

// Prose with a few inline properties and a heading now and then.
const std::string text_heavy_sample =
    "# Notes on the release\n"
    "The quick brown fox jumps over the lazy dog while the team reviews the plan for the next "
    "release. Most of a knowledge base is plain prose like this, with <b>the odd bold word<> "
    "and a <link https://example.com/docs>link to the documentation<>.\n"
    "Another line of text follows, long enough to look like a real paragraph of notes, with "
    "numbers such as 42 and 3.14, a café and a naïve résumé for good measure.\n\n";

// Headings, lists, tables, properties, metadata, taglines, cards and comments. The writers'
// generated markup (kind 2) mixes the same with a metadata block and a link per section.
const std::string mixed_sample =
    "# Section\n"
    "<metadata>title: Mixed<>\n"
    "@ tag, words here\n"
    "Some <b>bold<>, <i>italic<> and <color red>red<> text with a <link nivra:doc.nivra>link<>.\n"
    "<bullet decimal>\n"
    "first entry\n"
    "second entry with <code>code<>\n"
    "<>\n"
    "<table grid striped>\n"
    "<heading>Name<|>Value<>\n"
    "a<|>1\n"
    "b<|>2\n"
    "<>\n"
    "<card blue>A card holding a <<note>>comment<<>> and <<private>>a secret<<>> line.<>\n"
    "## Sub-section\n"
    "<check yes> done <check no> open\n\n";

std::string repeat_to(const std::string& sample, std::int64_t size) {
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + sample.size());
    while (static_cast<std::int64_t>(text.size()) < size) {
        text += sample;
    }
    return text;
}

const std::string& document(std::int64_t kind, std::int64_t megabytes) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::string> cache;
    auto [it, inserted] = cache.try_emplace({kind, megabytes});
    if (inserted) {
        const auto bytes = megabytes * kMegabyte;
        it->second = kind == 2 ? nivra::bench::generated_markup(static_cast<std::size_t>(bytes))
                               : repeat_to(kind == 0 ? text_heavy_sample : mixed_sample, bytes);
    }
    return it->second;
}

std::string kind_label(std::int64_t kind) {
    static const char* const labels[] = {"text-heavy", "mixed", "generated mixed"};
    return labels[kind];
}

void run(benchmark::State& state, const std::string& text, const nivra::ParserOptions& options) {
    nivra::logging::set_max_level(nivra::logging::Level::warn);
    const std::unique_ptr<nivra::Parser> parser = nivra::NivraParser::create(options);
    benchmark::DoNotOptimize(parser->parse_str(text));  // the cold parse, not measured
    for (auto _ : state) {
        nivra::ParsedContent content = parser->parse_str(text);
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Arguments: kind (0 text-heavy, 1 mixed, 2 generated mixed), size in MB, comment mode, trace
// layer.
void BM_MarkupParse(benchmark::State& state) {
    const std::string& text = document(state.range(0), state.range(1));
    nivra::ParserOptions options;
    options.comment_mode = static_cast<nivra::CommentMode>(state.range(2));
    options.trace = state.range(3) != 0;
    state.SetLabel(kind_label(state.range(0)));
    run(state, text, options);
}
BENCHMARK(BM_MarkupParse)
    ->ArgNames({"kind", "MB", "mode", "trace"})
    // Size growth, in the engine's default comment mode.
    ->ArgsProduct({{0, 1, 2}, {1, 10, 50}, {3}, {0}})
    // Every comment mode, with and without the trace layer, at 10 MB.
    ->ArgsProduct({{0, 1}, {10}, {0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

// The markup parser as the engine builds it: hiding private regions, without trace.
std::unique_ptr<nivra::Parser> engine_parser() {
    nivra::ParserOptions options;
    options.comment_mode = nivra::CommentMode::HidePrivate;
    return nivra::NivraParser::create(options);
}

Clock::duration timed_parse(const nivra::Parser& parser, const std::string& text) {
    const auto start = Clock::now();
    nivra::ParsedContent content = parser.parse_str(text);
    const auto elapsed = Clock::now() - start;
    benchmark::DoNotOptimize(content);
    return elapsed;
}

// cmark-gfm's parse alone (feed and finish) of the same bytes; freeing its tree is not timed,
// as dropping the markup parse's result is not.
Clock::duration timed_cmark_parse(const std::string& text) {
    const nivra::bench::CmarkParser parser = nivra::bench::cmark_gfm_parser();
    const auto start = Clock::now();
    cmark_parser_feed(parser.get(), text.data(), text.size());
    cmark_node* root = cmark_parser_finish(parser.get());
    const auto elapsed = Clock::now() - start;
    benchmark::DoNotOptimize(root);
    cmark_node_free(root);
    return elapsed;
}

double seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// Argument: kind (0 text-heavy, 1 mixed, 2 generated mixed), 10 MB. The counter
// is the markup parse's rate over cmark-gfm's.
void BM_MarkupToCmarkRate(benchmark::State& state) {
    nivra::logging::set_max_level(nivra::logging::Level::warn);
    const std::string& text = document(state.range(0), 10);
    const std::unique_ptr<nivra::Parser> parser = engine_parser();
    timed_parse(*parser, text);
    timed_cmark_parse(text);
    Clock::duration markup{};
    Clock::duration cmark{};
    for (auto _ : state) {
        markup += timed_parse(*parser, text);
        cmark += timed_cmark_parse(text);
    }
    state.SetLabel(kind_label(state.range(0)));
    state.counters["markup_MBps"] =
        static_cast<double>(state.iterations()) * 10.0 / seconds(markup);
    state.counters["cmark_MBps"] = static_cast<double>(state.iterations()) * 10.0 / seconds(cmark);
    state.counters["rate_to_cmark"] = seconds(cmark) / seconds(markup);
}
BENCHMARK(BM_MarkupToCmarkRate)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Argument: kind. The counter is the time of a 50 MB parse over that of a 1 MB parse.
void BM_MarkupSizeGrowth(benchmark::State& state) {
    nivra::logging::set_max_level(nivra::logging::Level::warn);
    const std::string& small = document(state.range(0), 1);
    const std::string& large = document(state.range(0), 50);
    const std::unique_ptr<nivra::Parser> parser = engine_parser();
    timed_parse(*parser, large);
    timed_parse(*parser, small);
    Clock::duration small_time{};
    Clock::duration large_time{};
    for (auto _ : state) {
        large_time += timed_parse(*parser, large);
        for (int i = 0; i < 10; ++i) {
            small_time += timed_parse(*parser, small);
        }
    }
    state.SetLabel(kind_label(state.range(0)));
    state.counters["50MB_to_1MB"] = seconds(large_time) / (seconds(small_time) / 10.0);
}
BENCHMARK(BM_MarkupSizeGrowth)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

std::string repeat(const std::string& part, std::int64_t count) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

// Arguments: case, scale (1 or 4).
void BM_MarkupPathological(benchmark::State& state) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::string> cache;
    const std::int64_t scale = state.range(1);
    auto [it, inserted] = cache.try_emplace({state.range(0), scale});
    if (inserted) {
        switch (state.range(0)) {
            case 0:
                it->second = repeat("<card>", 100000 * scale) + "x" + repeat("<>", 100000 * scale);
                break;
            case 1:
                it->second = repeat("<bullet>", 100000 * scale);
                break;
            case 2:
                it->second = repeat("<table>", 100000 * scale);
                break;
            case 3:
                it->second = std::string(static_cast<std::size_t>(kMegabyte * scale), '<');
                break;
            case 4:
                it->second = repeat_to("one long line without any line feed at all, ",
                                       10 * kMegabyte * scale);
                break;
            default:
                it->second = "<card " + repeat("word ", kMegabyte * scale / 5) + ">x<>";
                break;
        }
    }
    static const char* const names[] = {"nested cards", "nested bullets", "nested tables",
                                        "only '<'",     "one long line",  "attribute list"};
    state.SetLabel(names[state.range(0)]);
    run(state, it->second, nivra::ParserOptions{});
}
BENCHMARK(BM_MarkupPathological)
    ->ArgNames({"case", "scale"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
