// The embedded front end and the application context: decoding a script per request, the
// perfect-hash lookup and the context's construction at start-up.
#include <benchmark/benchmark.h>

#include "context/app_context.h"

namespace {

using nivra::shell::assets::AssetTable;

const AssetTable& assets() {
    static const AssetTable table(nivra::context::frontend_assets());
    return table;
}

// The largest script of the front end (the document page's main module once it is built).
std::string_view largest_script() {
    std::string_view key;
    std::size_t largest = 0;
    for (const auto& entry : assets().entries()) {
        if (entry.key.ends_with(".js")) {
            const std::size_t size = assets().get(entry.key)->size();
            if (size > largest) {
                largest = size;
                key = entry.key;
            }
        }
    }
    return key;
}

void BM_AssetGetLargestScript(benchmark::State& state) {
    const std::string_view key = largest_script();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = assets().get(key);
        size = bytes->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(std::string(key));
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_AssetGetLargestScript);

void BM_AssetLookup(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(assets().find("/page/entry_import_markdown.html"));
    }
}
BENCHMARK(BM_AssetLookup);

void BM_BuildContext(benchmark::State& state) {
    const auto values = nivra::context::built_in_values();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nivra::context::build_context(assets(), values));
    }
}
BENCHMARK(BM_BuildContext)->Unit(benchmark::kMicrosecond);

}  // namespace
