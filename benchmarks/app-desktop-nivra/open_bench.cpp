// Goal (reported, never asserted): open::open_by_kind decides and hands the path to the
// shell's opener in at most 5 µs, for each class. The opener is the fake shell's, which only
// records the request, so the time is the decision: the extension, and for the
// system-handler class the file's status.

#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "app_desktop_nivra/modules/open/open.h"
#include "testing/fake_shell.h"
#include "testing/temp_dir.h"

namespace {

using namespace nivra;

void BM_OpenByKind(benchmark::State& state, const char* name) {
    const testing::TempDir files;
    const auto path = files.write(name, "x");
    testing::FakeShellBuilder builder;
    builder.opener(false);
    const auto shell = builder.build_fake();
    const auto app = shell->app();
    const std::optional<std::string> editor;
    std::size_t calls = 0;
    for (auto _ : state) {
        auto result = open::open_by_kind(app, editor, path);
        benchmark::DoNotOptimize(result);
        // The fake keeps every request; drop them now and then, off the clock.
        if (++calls % 4096 == 0) {
            state.PauseTiming();
            shell->clear_requests();
            state.ResumeTiming();
        }
    }
    shell->runtime().shutdown();
}
BENCHMARK_CAPTURE(BM_OpenByKind, refused, "setup.EXE");
BENCHMARK_CAPTURE(BM_OpenByKind, editor, "report.Ps1");
BENCHMARK_CAPTURE(BM_OpenByKind, system_handler, "archive.tar.gz");

}  // namespace
