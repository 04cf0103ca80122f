/*
 * Measures the throughput of percent-encoding about 1 MiB of link text that mixes plain letters
 * with characters needing escapes. The rate counts input bytes, not the longer output.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "shared/utils/urls.h"

namespace {

// Link parts as documents write them: names, blanks, the odd reserved or accented character.
void BM_EncodeComponent(benchmark::State& state) {
    static const std::string text = [] {
        const std::string piece = "Meeting notes 2024/03 & plans?section=Überblick#top ";
        std::string out;
        while (out.size() < 1024 * 1024) {
            out += piece;
        }
        return out;
    }();
    std::string out;
    for (auto _ : state) {
        // The string is reused, so once it has grown, later iterations mostly time the encoding
        // and not the allocation.
        out.clear();
        nivra::urls::encode_component(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_EncodeComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
