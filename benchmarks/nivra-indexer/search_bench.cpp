/*
 * Times prefix search over a word index, and the building of that index, on one synthetic
 * document. Both benchmarks share a corpus that is generated and indexed on first use and then
 * kept for the life of the process, so whichever runs first pays for it before its timed loop
 * starts. The search benchmark cuts its queries from the same vocabulary that filled the document.
 * Fixed seeds keep the text and the queries the same from run to run.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "content/data/types.h"
#include "indexer/indexer_core.h"
#include "indexer/search/search_core.h"

namespace {

using nivra::Document;
using nivra::WordIndex;

constexpr std::size_t kDocumentBytes = 10 * 1024 * 1024;
constexpr std::size_t kVocabulary = 85'000;
constexpr std::size_t kWordsPerSection = 200;

std::string random_word(std::mt19937& random) {
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<std::size_t> length(3, 10);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::string word;
    // The length is drawn once, in the initialiser, so a word has 3 to 10 letters, both bounds
    // included.
    for (std::size_t i = length(random); i > 0; --i) {
        word += letters[letter(random)];
    }
    return word;
}

struct Corpus {
    Document document;
    WordIndex index;
    std::vector<std::string> vocabulary;
};

// About 10 MB of prose in sections of 200 words, from a vocabulary where one word in ten has
// a dotted or hyphenated tail, so that sub-words add keys as in real notes.
const Corpus& corpus() {
    static const Corpus built = [] {
        Corpus corpus;
        std::mt19937 random(42);
        for (std::size_t i = 0; i < kVocabulary; ++i) {
            std::string word = random_word(random);
            if (i % 10 == 0) {
                // Of the words that get a tail, 0, 20, 40 take a dot and 10, 30, 50 a hyphen.
                word += (i % 20 == 0 ? "." : "-") + random_word(random);
            }
            corpus.vocabulary.push_back(std::move(word));
        }
        std::uniform_int_distribution<std::size_t> pick(0, kVocabulary - 1);
        std::size_t bytes = 0;
        std::uint64_t id = 0;
        while (bytes < kDocumentBytes) {
            nivra::Section section;
            section.id = id++;
            // `id` has already been incremented here, so section 0 gets level 2, section 1 level 3
            // and section 2 level 1.
            section.level = static_cast<std::uint8_t>(1 + id % 3);
            std::string text;
            for (std::size_t i = 0; i < kWordsPerSection; ++i) {
                text += corpus.vocabulary[pick(random)];
                text += ' ';
            }
            // Counted before the text is moved away below. The loop overshoots its target by less
            // than one section, at most 200 * 22 = 4400 bytes.
            bytes += text.size();
            section.children.push_back(nivra::Content{nivra::Text{std::move(text)}});
            corpus.document.children.push_back(nivra::Container{std::move(section)});
        }
        corpus.index = nivra::IndexerCore(nivra::IndexTo::SubWord, nivra::IndexScope::All)
                           .index_document(corpus.document);
        return corpus;
    }();
    return built;
}

// Queries of `words` prefixes of 2 to 5 letters taken from the vocabulary.
std::vector<std::string> queries(std::size_t words) {
    const Corpus& data = corpus();
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, kVocabulary - 1);
    std::uniform_int_distribution<std::size_t> length(2, 5);
    std::vector<std::string> result;
    for (int q = 0; q < 256; ++q) {
        std::string query;
        for (std::size_t w = 0; w < words; ++w) {
            const std::string& word = data.vocabulary[pick(random)];
            // `substr` stops at the end of the word, so a 3-letter word asked for 5 letters is
            // taken whole.
            query += word.substr(0, length(random));
            query += ' ';
        }
        result.push_back(std::move(query));
    }
    return result;
}

void BM_SearchPrefixQuery(benchmark::State& state) {
    const Corpus& data = corpus();
    const std::vector<std::string> query_list = queries(static_cast<std::size_t>(state.range(0)));
    const std::vector<std::uint64_t> ids;
    const nivra::SearchCore searcher;
    std::size_t next = 0;
    for (auto _ : state) {
        // Cycles through the 256 prepared queries, so that the time averages over many prefixes
        // instead of one.
        auto result = searcher.search(query_list[next++ % query_list.size()], ids, data.index);
        benchmark::DoNotOptimize(result);
    }
    state.counters["keys"] = static_cast<double>(data.index.size());
    state.counters["sections"] = static_cast<double>(data.document.children.size());
}
BENCHMARK(BM_SearchPrefixQuery)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_IndexDocument(benchmark::State& state) {
    const Corpus& data = corpus();
    const nivra::IndexerCore indexer(nivra::IndexTo::SubWord, nivra::IndexScope::All);
    for (auto _ : state) {
        // The index is destroyed at the end of each iteration, so freeing it is part of the time.
        auto index = indexer.index_document(data.document);
        benchmark::DoNotOptimize(index);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kDocumentBytes));
}
BENCHMARK(BM_IndexDocument)->Unit(benchmark::kMillisecond);

}  // namespace
