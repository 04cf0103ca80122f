// Goals (reported, never asserted):
// - `run` in-process over the fake shell and a prepared data folder (not a first run), from
//   the environment step to the end of opening the start-up documents, with 0, 1 and 10
//   small documents: at most their load_from_source time + 30 ms. Each iteration also reads
//   the same documents with load_from_source into a store of its own, so both come from the
//   same run: load_ms and goal_ms are counters beside the run's time;
// - EngineFactory::create and create_app_components, reported alone. The engine benchmark
//   starts its file monitor once: a dropped engine keeps its monitor's thread and inotify
//   instance, which a loop of real starts would use up.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/run.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "shared/components/logging/logging.h"
#include "testing/fake_shell.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace {

using namespace nivra;
using Clock = std::chrono::steady_clock;

EngineFactory::MonitorStart shared_monitor() {
    return []() -> std::expected<file_monitor::FileMonitor, file_monitor::FileMonitorStartError> {
        static const auto monitor = file_monitor::FileMonitor::start();
        return monitor;
    };
}

std::string small_document(int index) {
    std::string text = "# Document " + std::to_string(index) + "\n";
    for (int line = 0; line < 20; ++line) {
        text += "Line " + std::to_string(line) + " with <b>some<> words.\n";
    }
    return text;
}

// A user whose data folder holds this version's installation record, and the documents.
class PreparedUser {
  public:
    explicit PreparedUser(int documents)
        : home_("HOME", files_.file("home")),
          config_("XDG_CONFIG_HOME", files_.file("config")),
          state_("XDG_STATE_HOME", files_.file("state")),
          documents_("XDG_DOCUMENTS_DIR", std::nullopt),
          telemetry_("NIVRA_TELEMETRY", "false") {
        files_.write("config/Nivra/runtime.yaml",
                     "installed:\n  version: 1.0.0-89.89\n  first: 2024-05-01T10:00:00Z\n"
                     "  latest: 2024-06-01T10:00:00Z\n");
        std::filesystem::create_directories(files_.file("home/Nivra"));
        for (int index = 0; index < documents; ++index) {
            paths_.push_back(
                files_.write("doc" + std::to_string(index) + ".nivra", small_document(index)));
        }
    }

    const std::vector<std::string>& paths() const { return paths_; }

  private:
    testing::TempDir files_;
    testing::ScopedEnv home_;
    testing::ScopedEnv config_;
    testing::ScopedEnv state_;
    testing::ScopedEnv documents_;
    testing::ScopedEnv telemetry_;
    std::vector<std::string> paths_;
};

// Notes when the program's set-up has returned, then ends the loop.
class TimedShellBuilder final : public shell::ShellBuilder {
  public:
    explicit TimedShellBuilder(Clock::time_point& set_up) : set_up_(set_up) {}

    shell::Result<std::shared_ptr<shell::Shell>> build(shell::ShellContext context) override {
        auto setup = take_setup();
        if (setup.install_logging) {
            setup.install_logging();
            setup.install_logging = nullptr;
        }
        setup.on_setup = [program = std::move(setup.on_setup), this](const shell::AppHandle& app) {
            program(app);
            set_up_ = Clock::now();
            app.shell().exit(0);
        };
        return std::make_shared<testing::FakeShell>(std::move(setup),
                                                    std::move(context.is_allowed));
    }

  private:
    Clock::time_point& set_up_;
};

double load_ms(const std::vector<std::string>& paths) {
    static const auto engine =
        EngineFactory::create_with(false, false, false, 3, "", shared_monitor());
    const auto reader = engine->create_document_reader();
    const auto start = Clock::now();
    std::vector<std::uint64_t> ids;
    for (const auto& path : paths) {
        ids.push_back(
            load_utils::load_from_source(engine->documents(), *reader, Source(source::File{path}))
                ->id);
    }
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    for (const auto id : ids) {
        engine->documents().remove(id);
    }
    return took.count();
}

void BM_RunToDocumentsOpen(benchmark::State& state) {
    const PreparedUser user(static_cast<int>(state.range(0)));
    lib::Options options;
    options.documents = user.paths();
    Clock::time_point set_up;
    auto parts = lib::default_parts();
    parts.shell_builder = [&] { return std::make_unique<TimedShellBuilder>(set_up); };
    parts.start_monitor = shared_monitor();
    const auto level = logging::max_level();
    double load_total = 0.0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const auto start = Clock::now();
        const int code = lib::run(options, parts, out, err);
        state.SetIterationTime(std::chrono::duration<double>(set_up - start).count());
        logging::clear_sinks();
        logging::set_max_level(level);
        if (code != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        load_total += load_ms(user.paths());
    }
    const double load = load_total / static_cast<double>(state.iterations());
    state.counters["load_ms"] = load;
    state.counters["goal_ms"] = load + 30.0;
}
// The configuration (the embedded front end's table) is built on every run, as the program
// does once.
BENCHMARK(BM_RunToDocumentsOpen)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EngineFactoryCreate(benchmark::State& state) {
    const auto start_monitor = shared_monitor();
    for (auto _ : state) {
        auto engine =
            EngineFactory::create_with(false, false, false, 3, "asset://localhost/", start_monitor);
        benchmark::DoNotOptimize(engine);
    }
}
BENCHMARK(BM_EngineFactoryCreate)->Unit(benchmark::kMicrosecond);

void BM_CreateAppComponents(benchmark::State& state) {
    const PreparedUser user(0);
    const auto engine = std::make_shared<EngineFactory>(std::move(*EngineFactory::create_with(
        false, false, false, 3, "asset://localhost/", shared_monitor())));
    const lib::Options options;
    for (auto _ : state) {
        auto components = configure::app_factory::create_app_components(options, engine);
        benchmark::DoNotOptimize(components);
    }
}
BENCHMARK(BM_CreateAppComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
