// The registry's share of event delivery (one set lookup per event) and a command's round
// trip through the dispatch thread.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "file_monitor/file_monitor.h"
#include "file_monitor/monitor/registry/monitor_registry_actual.h"

namespace nivra::file_monitor {
namespace {

// Accepts each watch and unwatch at once, so neither benchmark waits for the operating system's
// file watching.
class NullWatcher final : public DirectoryWatcher {
  public:
    std::expected<void, FileMonitorError> watch(const std::filesystem::path&) override {
        return {};
    }
    std::expected<void, FileMonitorError> unwatch(const std::filesystem::path&) override {
        return {};
    }
};

class CountingListener final : public FileEventListener {
  public:
    void on_event(const FileEvent&) override { ++count; }
    std::size_t count = 0;
};

std::filesystem::path watched(int index) {
    return "/home/user/Documents/Nivra/folder-" + std::to_string(index % 10) + "/doc-" +
           std::to_string(index) + ".nivra";
}

void BM_RegistryOnEvent(benchmark::State& state) {
    MonitorRegistryActual registry(std::make_unique<NullWatcher>());
    const int files = static_cast<int>(state.range(0));
    // Indexes run from 0 to files - 1 and spread over ten folders, so 1000 files put 100 in each
    // folder.
    for (int i = 0; i < files; ++i) {
        (void)registry.monitor(watched(i));
    }
    registry.register_listener(std::make_unique<CountingListener>());
    // With Arg(1000) this is folder-9/doc-999.nivra, the path registered last.
    const FileEvent hit = file_event::Modified{watched(files - 1)};
    // folder-1 does hold registered files (doc-1, for one), so this path is unknown by its file
    // name and not by its folder.
    const FileEvent miss = file_event::Modified{"/home/user/Documents/Nivra/folder-1/other.nivra"};
    for (auto _ : state) {
        registry.on_event(hit);
        registry.on_event(miss);
    }
}
BENCHMARK(BM_RegistryOnEvent)->Arg(10)->Arg(1000);

void BM_MonitorRoundTrip(benchmark::State& state) {
    // The event side must stay open for the thread to run.
    std::optional<EventSender> kept;
    auto monitor = FileMonitor::start_with(
        [&kept](EventSender events)
            -> std::expected<std::unique_ptr<DirectoryWatcher>, FileMonitorStartError> {
            // The sender is a parameter of the callback and would be destroyed when the callback
            // returns; moving it into `kept` lets it outlive start_with.
            kept.emplace(std::move(events));
            return std::make_unique<NullWatcher>();
        });
    const std::filesystem::path path = "/home/user/Documents/Nivra/a.nivra";
    for (auto _ : state) {
        // The pair brings the path back to unmonitored, so each iteration starts from the same
        // state. The reported time therefore covers two commands, not one.
        benchmark::DoNotOptimize(monitor->monitor(path));
        benchmark::DoNotOptimize(monitor->unmonitor(path));
    }
}
BENCHMARK(BM_MonitorRoundTrip);

}  // namespace
}  // namespace nivra::file_monitor
