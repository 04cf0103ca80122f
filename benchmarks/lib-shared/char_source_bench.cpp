/*
 * Measures how fast CharSource hands out the characters of about 10 MiB of UTF-8 text, once mostly
 * ASCII and once rich in multi-byte characters. Each benchmark builds its text by repeating a
 * short piece and passes it to a shared loop, which reads a new source to its end per iteration
 * and reports bytes per second.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "shared/utils/char_source.h"

namespace {

constexpr std::size_t kSize = 10 * 1024 * 1024;

std::string repeat_to_size(const std::string& piece) {
    std::string text;
    // The last append starts below kSize and can overshoot by less than one piece, so this room
    // avoids any reallocation.
    text.reserve(kSize + piece.size());
    while (text.size() < kSize) {
        text += piece;
    }
    return text;
}

void read_all(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // Reading uses a source up, so each iteration needs a new one, and its construction is
        // part of the time.
        auto source = nivra::CharSource::from_str(text);
        std::int64_t sum = 0;
        for (std::int32_t c = source->next_char(); c != -1; c = source->next_char()) {
            sum += c;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// A typical document: markup and English prose with the odd accented letter and symbol.
void BM_NextCharAsciiHeavy(benchmark::State& state) {
    static const std::string text = repeat_to_size(
        "== Section title ==\n[b]Bold[/b] text with a link to [link nivra:notes.nivra] and a "
        "café, a € sign and plain words that make up most of the line.\n");
    read_all(state, text);
}
BENCHMARK(BM_NextCharAsciiHeavy)->Unit(benchmark::kMillisecond);

// Two-, three- and four-byte characters mixed with ASCII.
void BM_NextCharMixedMultiByte(benchmark::State& state) {
    static const std::string text = repeat_to_size(
        "Grüße aus Köln — Ελληνικά κείμενα, 日本語のテキスト, emoji 😀🎉 и кириллица.\n");
    read_all(state, text);
}
BENCHMARK(BM_NextCharMixedMultiByte)->Unit(benchmark::kMillisecond);

}  // namespace
