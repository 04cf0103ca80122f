// Plain-text parse of a generated log of one million lines of about 100 bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fmt/format.h"
#include "parser_nivra/text/text_parser.h"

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

void BM_TextParseLog(benchmark::State& state) {
    const nivra::TextParser parser;
    static const std::string text = [&] {
        std::string log = generate_log();
        benchmark::DoNotOptimize(parser.parse_str(log));
        return log;
    }();
    for (auto _ : state) {
        nivra::ParsedContent content = parser.parse_str(text);
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextParseLog)->Unit(benchmark::kMillisecond);

}  // namespace
