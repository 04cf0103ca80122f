// The word index of a generated log of one million lines (see generated_word_log.h), in a
// process of its own so that the counting allocator sees every allocation. Goals (reported,
// not asserted): the peak of the text, its parse and its index at most 4x the text, the
// indexing at least 50 MB/s, and a one-word search over the million sections within 50 ms.
//
// `peak_to_input` is the peak of everything held from the text on (text, parsed document,
// index and the indexer's working memory) over the text's size; `indexing_peak_to_input` is
// the indexing's own part of it (beyond the text and the parsed document),
// `index_to_input` what the finished index keeps; `index_MB_per_s` times the indexing alone
// (in parts on several threads; BM_IndexLogOnePass times it on one).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "counting_allocator.h"
#include "generated_word_log.h"
#include "indexer/indexer_core.h"
#include "indexer/search/search_core.h"
#include "parser_nivra/text/text_parser.h"

namespace {

using Clock = std::chrono::steady_clock;

struct IndexedLog {
    std::size_t text_bytes = 0;
    nivra::Document document;
    nivra::WordIndex index;
    double peak_to_input = 0;
    double index_to_input = 0;
    double indexing_peak_to_input = 0;
    double index_seconds = 0;
};

// Built once and kept for the searches.
const IndexedLog& indexed_log() {
    static const IndexedLog log = [] {
        IndexedLog built;
        const std::int64_t before = nivra::bench::bytes_in_use();
        std::string text = nivra::bench::generated_word_log();
        built.text_bytes = text.size();
        nivra::bench::reset_peak();
        nivra::ParsedContent parsed = nivra::TextParser().parse_str(text);
        built.document.children = std::move(parsed.children);
        const std::int64_t parse_peak = nivra::bench::peak_bytes();
        const std::int64_t parsed_bytes = nivra::bench::bytes_in_use();
        nivra::bench::reset_peak();
        const Clock::time_point start = Clock::now();
        built.index = nivra::IndexerCore(nivra::IndexTo::SubWord, nivra::IndexScope::All)
                          .index_document(built.document);
        built.index_seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const auto input = static_cast<double>(text.size());
        const std::int64_t index_peak = nivra::bench::peak_bytes();
        built.peak_to_input =
            static_cast<double>(std::max(parse_peak, index_peak) - before) / input;
        built.indexing_peak_to_input = static_cast<double>(index_peak - parsed_bytes) / input;
        built.index_to_input =
            static_cast<double>(nivra::bench::bytes_in_use() - parsed_bytes) / input;
        return built;
    }();
    return log;
}

void BM_IndexLogPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(indexed_log());
    }
    const IndexedLog& log = indexed_log();
    state.counters["input_MB"] = static_cast<double>(log.text_bytes) / 1e6;
    state.counters["peak_to_input"] = log.peak_to_input;
    state.counters["index_to_input"] = log.index_to_input;
    state.counters["indexing_peak_to_input"] = log.indexing_peak_to_input;
    state.counters["index_MB_per_s"] =
        static_cast<double>(log.text_bytes) / 1e6 / log.index_seconds;
}
BENCHMARK(BM_IndexLogPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same log's indexing in one pass on one thread, beside the parts in parallel above: the
// rate of the indexing work itself, whatever the machine's threads.
void BM_IndexLogOnePass(benchmark::State& state) {
    const IndexedLog& log = indexed_log();
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        nivra::WordIndex index =
            nivra::IndexerCore(nivra::IndexTo::SubWord, nivra::IndexScope::All, 1)
                .index_document(log.document);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(index);
    }
    state.counters["index_MB_per_s"] = static_cast<double>(log.text_bytes) / 1e6 / seconds;
}
BENCHMARK(BM_IndexLogOnePass)->Unit(benchmark::kMillisecond)->Iterations(1);

// One word of the query list: a level on most lines, a vocabulary word on about a quarter of
// them, a prefix of many keys, a line's own id, and a word that begins no key.
const std::vector<std::string>& queries() {
    static const std::vector<std::string> list = {"info", "cache",   "2026",
                                                  "03:1", "id=0000", "zzz"};
    return list;
}

void BM_SearchLogOneWord(benchmark::State& state) {
    const IndexedLog& log = indexed_log();
    const std::string& query = queries()[static_cast<std::size_t>(state.range(0))];
    const nivra::SearchCore searcher;
    const std::vector<std::uint64_t> ids;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result = searcher.search(query, ids, log.index);
        hits = result ? result->size() : 0;
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(query);
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchLogOneWord)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
