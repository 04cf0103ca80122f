/*
 * Times the two directions of RFC 3339 conversion apart from each other, formatting a date with an
 * offset and parsing a text with one, on a fixed input per benchmark.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "shared/utils/dates.h"

namespace {

// Goal: at most 1 µs per call, either way.
void BM_Rfc3339Format(benchmark::State& state) {
    const nivra::LocalDateTime date{1738311302'120'000'000, 3600};
    for (auto _ : state) {
        benchmark::DoNotOptimize(nivra::dates::to_rfc3339(date));
    }
}
BENCHMARK(BM_Rfc3339Format);

void BM_Rfc3339Parse(benchmark::State& state) {
    const std::string text = "2025-01-31T10:15:02.120+02:00";
    for (auto _ : state) {
        benchmark::DoNotOptimize(nivra::dates::parse_rfc3339(text));
    }
}
BENCHMARK(BM_Rfc3339Parse);

}  // namespace
