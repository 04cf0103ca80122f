// Indexing one long token: a 1 MB run of "[" and a 100 KB line of minified JSON, each the
// only word of its section. Every piece of such a token starts a sub-word, so without keys
// of bounded length the index grew with the square of the token. Goals (reported, not
// asserted): each under 1 s, with a heap peak under 40x the text's size. The peak counts
// every allocation of this process (see counting_allocator.h) from the start of the
// indexing; the document itself is built before.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "counting_allocator.h"
#include "indexer/indexer_core.h"

namespace {

using nivra::Document;

Document one_section(std::string text) {
    nivra::Section section;
    section.level = 1;
    section.children.emplace_back(nivra::Content(nivra::Text{text}));
    Document document;
    document.children.emplace_back(nivra::Container(std::move(section)));
    return document;
}

std::string brackets() {
    return std::string(1 << 20, '[');
}

// Records as a service writes them on one line: numbers, names and short lists.
std::string minified_json() {
    std::string json = "[";
    for (int i = 0; json.size() < 100 * 1024; ++i) {
        json += fmt::format(
            R"({{"id":{},"name":"item-{}","path":"/api/v2/items/{}","tags":["a","b{}"],)"
            R"("size":{}.5,"ok":{}}},)",
            i, i * 7, i, i % 5, i % 13, i % 2 == 0 ? "true" : "false");
    }
    json.back() = ']';
    return json;
}

void index_long_token(benchmark::State& state, const std::string& text) {
    const Document document = one_section(text);
    const nivra::IndexerCore indexer(nivra::IndexTo::SubWord, nivra::IndexScope::All);
    double peak_to_input = 0;
    std::size_t keys = 0;
    for (auto _ : state) {
        const std::int64_t before = nivra::bench::bytes_in_use();
        nivra::bench::reset_peak();
        {
            const nivra::WordIndex index = indexer.index_document(document);
            keys = index.size();
            benchmark::DoNotOptimize(index);
        }
        peak_to_input = static_cast<double>(nivra::bench::peak_bytes() - before) /
                        static_cast<double>(text.size());
    }
    state.counters["input_KB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["peak_to_input"] = peak_to_input;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_IndexOneMegabyteOfBrackets(benchmark::State& state) {
    index_long_token(state, brackets());
}
BENCHMARK(BM_IndexOneMegabyteOfBrackets)->Unit(benchmark::kMillisecond);

void BM_IndexMinifiedJsonLine(benchmark::State& state) {
    index_long_token(state, minified_json());
}
BENCHMARK(BM_IndexMinifiedJsonLine)->Unit(benchmark::kMillisecond);

}  // namespace
