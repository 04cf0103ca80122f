// Goals (reported, never asserted):
// - a file write reaches its window as "documentRefresh" (fake shell, real monitor) at most
//   5 ms after the store has been updated with the re-read document; both latencies are
//   taken in the same iteration (store_ms, refresh_ms, excess_ms);
// - open_documents of 10 small files with the fake shell takes at most 1.1 × (and at most
//   1 ms more than) 10 × load_from_source of the same files: compare
//   BM_OpenDocuments10 with BM_LoadFromSource10;
// - one debug dump with 100 open documents, reported.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/modules/document_window/listener/document_listener.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug_documents.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "shared/components/logging/logging.h"
#include "testing/fake_shell.h"
#include "testing/temp_dir.h"

namespace {

using namespace nivra;
using Clock = std::chrono::steady_clock;

// The version appears in all twenty lines, so each new version gives a file with different content
// for the same heading.
std::string small_document(int index, int version = 0) {
    std::string text = "# Document " + std::to_string(index) + "\n";
    for (int line = 0; line < 20; ++line) {
        text += "Line " + std::to_string(line) + " of version " + std::to_string(version) +
                " with <b>some<> words.\n";
    }
    return text;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text has been handed to
    // the file system when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The engine, a fake shell and the manager over them.
class Windows {
  public:
    explicit Windows(bool debug = false)
        : shell_(testing::FakeShellBuilder().build_fake(testing::allow_all_context())),
          engine_(std::make_unique<EngineFactory>(
              std::move(*EngineFactory::create(debug, false, false, 3, "")))) {
        // files_ is declared first and therefore already exists here. The session files go into
        // its folder and disappear with it.
        const auto data = (files_.path() / "data").string();
        const app::WrappedAppArc app(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(data), app::app_utils::session_file(data), false));
        manager_.emplace(document_window::document_window_manager_factory::create(*engine_, app));
    }
    // Ends the worker threads before the manager and the engine they may be using are destroyed.
    ~Windows() { shell_->runtime().shutdown(); }

    testing::FakeShell& shell() { return *shell_; }
    shell::AppHandle app() { return shell_->app(); }
    const document_window::WrappedDocumentWindowManager& manager() const { return *manager_; }
    const EngineFactory& engine() const { return *engine_; }
    const testing::TempDir& files() const { return files_; }

    // Runs the function on a worker and blocks until its result is there. Manager operations have
    // to go through this, because the manager's lock may be taken on worker threads only.
    template <typename F>
    auto run(F function) {
        return shell_->runtime().block_on(shell_->runtime().spawn(std::move(function)));
    }

  private:
    // Destroyed in reverse order: the manager goes before the engine it was created from, and the
    // folder goes last.
    testing::TempDir files_;
    std::shared_ptr<testing::FakeShell> shell_;
    std::unique_ptr<EngineFactory> engine_;
    std::optional<document_window::WrappedDocumentWindowManager> manager_;
};

// Shared by the listener, which the document store owns, and the benchmark, which reads it. The
// shared pointer keeps it alive whichever of them ends first.
struct StoreUpdates {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    Clock::time_point last;
};

class SignallingListener final : public DocumentsChangeListener {
  public:
    explicit SignallingListener(std::shared_ptr<StoreUpdates> updates)
        : updates_(std::move(updates)) {}
    void on_change(std::uint64_t) override {
        {
            // Count and time change together under the lock. The notification follows after the
            // release, so a woken thread does not at once block on the mutex.
            std::lock_guard lock(updates_->mutex);
            ++updates_->count;
            updates_->last = Clock::now();
        }
        updates_->changed.notify_all();
    }

  private:
    std::shared_ptr<StoreUpdates> updates_;
};

// Each round writes a new version of an open file and waits until the shell has recorded the
// refresh for its window. The store's time comes from a second listener, so both latencies start
// from the same write.
void BM_FileWriteToDocumentRefresh(benchmark::State& state) {
    Windows windows;
    const auto path = windows.files().write("live.nivra", small_document(0));
    const DocumentActual document{Source(source::File{path}), std::nullopt, std::nullopt};
    const auto opened = windows.run(
        [&] { return windows.manager().open_document_in_new_window(windows.app(), document); });
    if (!opened) {
        state.SkipWithError("the document did not open");
        return;
    }
    auto updates = std::make_shared<StoreUpdates>();
    // Both listeners hang on the same store: this one notes when the document changed, and the
    // next turns the change into a refresh of the window.
    windows.engine().documents().register_change_listener(
        std::make_unique<SignallingListener>(updates));
    windows.engine().documents().register_change_listener(
        std::make_unique<document_window::DocumentListener>(windows.app(), windows.manager()));
    // Has to equal the shell's record of the request exactly, as the loop below compares whole
    // strings.
    const auto refresh =
        "emit_to " + opened->label + " documentRefresh " + std::to_string(opened->details.id);

    double store_ms = 0;
    double refresh_ms = 0;
    int version = 0;
    for (auto _ : state) {
        ++version;
        // Without this the refresh of the previous round would still be in the list and end the
        // new round at once.
        windows.shell().clear_requests();
        const auto start = Clock::now();
        write_file(path, small_document(0, version));
        const auto deadline = start + std::chrono::seconds(30);
        bool sent = false;
        // Polls because the shell's list of requests gives no signal. The pause of at least 50 µs
        // between looks limits how exact refresh_ms can be.
        while (!sent && Clock::now() < deadline) {
            const auto requests = windows.shell().requests();
            sent = std::find(requests.begin(), requests.end(), refresh) != requests.end();
            if (!sent) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        const auto refreshed = Clock::now();
        if (!sent) {
            state.SkipWithError("no documentRefresh within 30 s");
            break;
        }
        Clock::time_point stored;
        {
            // The listener writes this time on another thread, so it is read under the same mutex.
            std::lock_guard lock(updates->mutex);
            stored = updates->last;
        }
        // Gives the benchmark the time from the write to the refresh in seconds, which leaves
        // clearing and bookkeeping out of the result.
        state.SetIterationTime(std::chrono::duration<double>(refreshed - start).count());
        store_ms += std::chrono::duration<double, std::milli>(stored - start).count();
        refresh_ms += std::chrono::duration<double, std::milli>(refreshed - start).count();
    }
    // Guards the division when no round ran. With sums of 96 ms and 112 ms over 8 rounds the
    // counters show 12, 14 and an excess of 2.
    if (version > 0) {
        state.counters["store_ms"] = store_ms / version;
        state.counters["refresh_ms"] = refresh_ms / version;
        state.counters["excess_ms"] = (refresh_ms - store_ms) / version;
    }
}
// The number of rounds is fixed, because each one waits for the file monitor and a search for a
// stable count could take long.
BENCHMARK(BM_FileWriteToDocumentRefresh)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// Writes d0.nivra to d9.nivra. Both benchmarks that are compared use it, so they read files with
// the same content.
std::vector<DocumentActual> ten_files(const testing::TempDir& files) {
    std::vector<DocumentActual> documents;
    for (int index = 0; index < 10; ++index) {
        documents.push_back(
            DocumentActual{Source(source::File{files.write("d" + std::to_string(index) + ".nivra",
                                                           small_document(index))}),
                           std::nullopt, std::nullopt});
    }
    return documents;
}

void BM_OpenDocuments10(benchmark::State& state) {
    Windows windows;
    const auto documents = ten_files(windows.files());
    for (auto _ : state) {
        // Only this call is timed, including the step to a worker and back that run() adds.
        const auto opened = windows.run([&] {
            return windows.manager().open_documents(windows.app(), std::nullopt, documents);
        });
        state.PauseTiming();
        // Closing the windows releases the documents, so the next round reads them again.
        windows.run([&] {
            for (const auto& entry : opened.opened) {
                windows.manager().close_window(
                    shell::WebviewWindow(windows.shell().shared_from_this(), entry.label));
            }
        });
        // The shell keeps its own list of windows, so whatever is still open there is closed too
        // and the windows do not pile up from round to round.
        for (const auto& label : windows.shell().window_labels()) {
            (void)windows.shell().close_window(label);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDocuments10)->Unit(benchmark::kMicrosecond);

// The baseline for BM_OpenDocuments10: the same ten files are read into the store, but no window
// is opened.
void BM_LoadFromSource10(benchmark::State& state) {
    Windows windows;
    const auto documents = ten_files(windows.files());
    const auto reader = windows.engine().create_document_reader();
    for (auto _ : state) {
        std::vector<std::uint64_t> ids;
        for (const auto& document : documents) {
            ids.push_back(
                load_utils::load_from_source(windows.engine().documents(), *reader, document.source)
                    ->id);
        }
        state.PauseTiming();
        // Removed outside the timing, so that the next round starts with none of these documents
        // in the store.
        for (const auto id : ids) {
            windows.engine().documents().remove(id);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFromSource10)->Unit(benchmark::kMicrosecond);

void BM_DebugDump100(benchmark::State& state) {
    Windows windows(true);
    const auto data = (windows.files().path() / "data").string();
    // The core is built by hand instead of by the factory, because the benchmark needs the debug
    // wrapper itself to call dump() on it.
    auto core = std::make_unique<document_window::DocumentWindowManagerCore>(
        "main",
        app::WrappedAppArc(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(data), app::app_utils::session_file(data), false)),
        windows.engine().documents(), windows.engine().create_document_reader(),
        controller::frontend::records::AppSettings{true, false, false});
    // Takes ownership of the core. It is declared after windows and so is destroyed first, while
    // the engine it refers to still exists.
    document_window::DocumentWindowManagerDebugDocuments dump(windows.engine().file_monitor(),
                                                              std::move(core));
    for (int index = 0; index < 100; ++index) {
        const DocumentActual document{
            Source(source::File{windows.files().write("d" + std::to_string(index) + ".nivra",
                                                      small_document(index))}),
            std::nullopt, std::nullopt};
        // Each document gets its own window. A failed open ends the benchmark, since a dump of
        // fewer than 100 documents would look too fast.
        if (!windows.run(
                [&] { return dump.open_document_in_new_window(windows.app(), document); })) {
            state.SkipWithError("a document did not open");
            return;
        }
    }
    // The line is formatted and handed to the (absent) sinks, as with debug on.
    logging::set_max_level(logging::Level::debug);
    for (auto _ : state) {
        dump.dump();
    }
    // The level applies to the whole process, so debug output is switched off again once the timed
    // loop has ended.
    logging::set_max_level(logging::Level::warn);
}
BENCHMARK(BM_DebugDump100)->Unit(benchmark::kMillisecond);

}  // namespace
