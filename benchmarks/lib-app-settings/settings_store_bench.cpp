#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app_settings/configure/settings_factory.h"

namespace {

// A store of 20 keys in a fresh folder on tmpfs (/dev/shm) where there is one, as the goals
// assume; otherwise in the temporary folder. Each key holds a date-time text, or with
// `records` a record of two fields like the update check's.
class TwentyKeyStore {
  public:
    explicit TwentyKeyStore(bool records = false) {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "nivra-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : base.string();
        store_ = nivra::settings_factory::create({folder_ + "/runtime.yaml", std::nullopt});
        for (int i = 0; i < 20; ++i) {
            nlohmann::json value = "2025-01-31T09:15:02.120+01:00";
            if (records) {
                value = {{"previous_check_date", value},
                         {"skip_version", fmt::format("1.0.{}", i)}};
            }
            (void)store_->set(fmt::format("key-{:02}", i), std::move(value));
        }
    }
    ~TwentyKeyStore() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    nivra::SettingsStore& store() { return *store_; }

  private:
    std::string folder_;
    std::shared_ptr<nivra::SettingsStore> store_;
};

// Goal: at most 5 µs on an unchanged file (a stat and a copy of the value).
void BM_SettingsGet(benchmark::State& state) {
    TwentyKeyStore fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.store().get("key-10"));
    }
}
BENCHMARK(BM_SettingsGet);

// Goal: at most 200 µs on tmpfs (encode all 20 keys, rewrite the file, stat it). Encoding
// dominates: yaml-cpp's emitter checks every plain scalar, keys included, with its own
// character-by-character regular expressions, so the time grows with the text written.
void BM_SettingsSet(benchmark::State& state) {
    TwentyKeyStore fixture(state.range(0) != 0);
    int counter = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.store().set("key-10", ++counter));
    }
}
BENCHMARK(BM_SettingsSet)->ArgName("records")->Arg(0)->Arg(1);

}  // namespace
