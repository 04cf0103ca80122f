// Peak memory of the plain-text parser on a generated log of one million lines of about 100
// bytes. Goal (reported, not asserted): the parse's peak below 6x the input size. Every
// allocation of this process is counted at the size malloc really reserved for it, so the
// figure includes the allocator's rounding.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "fmt/format.h"
#include "parser_nivra/text/text_parser.h"

namespace {

std::atomic<std::int64_t> live_bytes{0};
std::atomic<std::int64_t> peak_bytes{0};

void* counted_alloc(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const auto now = live_bytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block))) +
                     static_cast<std::int64_t>(malloc_usable_size(block));
    std::int64_t peak = peak_bytes.load();
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void counted_free(void* block) noexcept {
    if (block != nullptr) {
        live_bytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
        std::free(block);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return counted_alloc(size);
}
void* operator new[](std::size_t size) {
    return counted_alloc(size);
}
void operator delete(void* block) noexcept {
    counted_free(block);
}
void operator delete[](void* block) noexcept {
    counted_free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    counted_free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    counted_free(block);
}

namespace {

std::string generate_log() {
    std::string text;
    text.reserve(101 * 1000000);
    for (int i = 0; i < 1000000; ++i) {
        fmt::format_to(std::back_inserter(text),
                       "2026-12-17 03:{:02}:{:02}.{:03} INFO  [worker-{}] request id={:07} "
                       "path=/api/documents/{:05} status=200 took={:3} ms\n",
                       i / 60 % 60, i % 60, i % 1000, i % 8, i, i % 99991, i % 997);
    }
    return text;
}

void BM_TextParseLogPeakMemory(benchmark::State& state) {
    static const std::string text = generate_log();
    const nivra::TextParser parser;
    double ratio = 0;
    for (auto _ : state) {
        const std::int64_t before = live_bytes.load();
        peak_bytes.store(before);
        {
            nivra::ParsedContent content = parser.parse_str(text);
            benchmark::DoNotOptimize(content);
        }
        ratio = static_cast<double>(peak_bytes.load() - before) / static_cast<double>(text.size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["input_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_to_input"] = ratio;
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextParseLogPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
