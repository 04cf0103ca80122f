// Goal: app_utils::read_session_settings of a typical "session.yaml" in at most 100 µs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app_desktop_nivra/app/app_utils.h"

namespace {

// Owns a temporary folder with a filled-in "session.yaml", and removes it when the benchmark ends.
class SessionFolder {
  public:
    SessionFolder() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the real path.
        auto pattern = (std::filesystem::temp_directory_path() / "nivra-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        nivra::app::app_utils::write_session_settings(
            nivra::app::app_utils::session_file(folder_.string()),
            nivra::app::SessionSettings{nivra::Window{"DP-1", 312.0, 148.5, 1280.0, 900.0, false},
                                        1.25f});
    }
    ~SessionFolder() {
        // The overload with an error code does not throw for file system errors, which would end
        // the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string path() const { return folder_.string(); }

  private:
    std::filesystem::path folder_;
};

void BM_ReadSessionSettings(benchmark::State& state) {
    const SessionFolder folder;
    const auto location = nivra::app::app_utils::session_file(folder.path());
    for (auto _ : state) {
        auto settings = nivra::app::app_utils::read_session_settings(location);
        // Stops with an error when the file does not read back, so that failed reads are not
        // reported as fast ones.
        if (!settings) {
            state.SkipWithError("session.yaml did not read back");
            break;
        }
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(BM_ReadSessionSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
