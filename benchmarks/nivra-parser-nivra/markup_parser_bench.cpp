// Markup parse speed. Goals (reported, not asserted): at least 100 MB/s single-core on
// text-heavy markup; the trace layer at log level warn costs under 5%; 50 MB takes no more
// than 55x the time of 1 MB. The pathological inputs are timed at two sizes each so that
// their growth can be read off.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/parser/parser_options.h"
#include "shared/components/logging/logging.h"

namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

// Prose with a few inline properties and a heading now and then.
const std::string text_heavy_piece =
    "# Notes on the release\n"
    "The quick brown fox jumps over the lazy dog while the team reviews the plan for the next "
    "release. Most of a knowledge base is plain prose like this, with <b>the odd bold word<> "
    "and a <link https://example.com/docs>link to the documentation<>.\n"
    "Another line of text follows, long enough to look like a real paragraph of notes, with "
    "numbers such as 42 and 3.14, a café and a naïve résumé for good measure.\n\n";

// Headings, lists, tables, properties, metadata, taglines, cards and comments.
const std::string mixed_piece =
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

std::string repeat_to(const std::string& piece, std::int64_t size) {
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + piece.size());
    while (static_cast<std::int64_t>(text.size()) < size) {
        text += piece;
    }
    return text;
}

const std::string& document(std::int64_t kind, std::int64_t megabytes) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::string> cache;
    auto [it, inserted] = cache.try_emplace({kind, megabytes});
    if (inserted) {
        it->second = repeat_to(kind == 0 ? text_heavy_piece : mixed_piece, megabytes * kMegabyte);
    }
    return it->second;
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

// Arguments: kind (0 text-heavy, 1 mixed), size in MB, comment mode, trace layer.
void BM_MarkupParse(benchmark::State& state) {
    const std::string& text = document(state.range(0), state.range(1));
    nivra::ParserOptions options;
    options.comment_mode = static_cast<nivra::CommentMode>(state.range(2));
    options.trace = state.range(3) != 0;
    state.SetLabel(std::string(state.range(0) == 0 ? "text-heavy" : "mixed"));
    run(state, text, options);
}
BENCHMARK(BM_MarkupParse)
    ->ArgNames({"kind", "MB", "mode", "trace"})
    // Size growth, in the engine's default comment mode.
    ->ArgsProduct({{0, 1}, {1, 10, 50}, {3}, {0}})
    // Every comment mode, with and without the trace layer, at 10 MB.
    ->ArgsProduct({{0, 1}, {10}, {0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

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
