// From a write of a watched file to the change listener's call: the monitor's 500 ms of
// quiet, the reload's read and parse, and the update. Reported per write as the latency and
// its excess over 500 ms plus the parse time of the same file; the goal is an excess under
// 20 ms.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "document_manager/modules/document/documents/documents_factory.h"
#include "document_manager/modules/document_file_listener/document_file_listener.h"
#include "document_manager/modules/document_reader/document_reader_factory.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Subtracted from each latency, so it has to equal the monitor's own quiet period for the excess
// to mean anything.
constexpr auto quiet = std::chrono::milliseconds(500);

// A document of the markup language with some weight: sections with text and formatting.
std::string document_text(int version) {
    std::string text = "<meta>title: Reload " + std::to_string(version) + "<>\n";
    for (int section = 0; section < 200; ++section) {
        text += "# Section " + std::to_string(section) + "\n";
        text += "Some <b>bold<> words and a list of things to keep in mind, version " +
                std::to_string(version) + ".\n\n";
    }
    return text;
}

// The stream is closed on return, so the whole text has been handed to the system before the
// caller goes on.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Shared by the benchmark, which waits, and the listener, which signals; `count` is read and
// changed only under `mutex`.
struct Changes {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

class SignallingListener final : public DocumentsChangeListener {
  public:
    // Shared ownership keeps the counter alive for as long as the store holds the listener.
    explicit SignallingListener(std::shared_ptr<Changes> changes) : changes_(std::move(changes)) {}
    void on_change(std::uint64_t) override {
        std::lock_guard lock(changes_->mutex);
        ++changes_->count;
        changes_->changed.notify_all();
    }

  private:
    std::shared_ptr<Changes> changes_;
};

void BM_FileWriteToStoreUpdate(benchmark::State& state) {
    char folder_template[] = "/tmp/nivra-reload-bench-XXXXXX";
    // mkdtemp writes the folder's final name into the array, which therefore can't be a string
    // literal. canonical() resolves symbolic links, such as /tmp on macOS, so the path used here
    // is the real one.
    const fs::path folder = fs::canonical(::mkdtemp(folder_template));
    const fs::path file = folder / "reload.nivra";
    // Version 0 is on disk before the reader retrieves it below. The loop writes from version 1
    // on, so each write changes the content.
    write_file(file, document_text(0));
    const Source source(source::File{file});

    auto monitor = file_monitor::FileMonitor::start();
    if (!monitor) {
        state.SkipWithError(monitor.error().to_string().c_str());
        return;
    }
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, *monitor);
    const SharedDocumentReader reader = document_reader_factory::create_shared(EngineOptions{});
    auto changes = std::make_shared<Changes>();
    store.register_change_listener(std::make_unique<SignallingListener>(changes));
    // Links the two halves: file events from the monitor reach the store through this listener,
    // and the store then calls the signalling listener.
    monitor->register_listener(DocumentFileListener::create(store, reader));
    store.write()->add(reader->retrieve(source).value());

    double latency_ms = 0;
    double excess_ms = 0;
    int version = 0;
    for (auto _ : state) {
        ++version;
        const std::string text = document_text(version);
        // The parse time of this very file, measured apart from the reload.
        write_file(folder / "parse.nivra", text);
        const auto parse_start = Clock::now();
        // Reads the file as well as parsing it, so the share taken off the latency includes both.
        benchmark::DoNotOptimize(reader->retrieve(Source(source::File{folder / "parse.nivra"})));
        const auto parse_time = Clock::now() - parse_start;

        int seen = 0;
        {
            std::lock_guard lock(changes->mutex);
            // The count is taken before the write, so a notification that arrives before the wait
            // begins is not lost: with `seen` at 3 and the count already at 4, the predicate holds
            // at once. It also guards against spurious wakeups.
            seen = changes->count;
        }
        const auto start = Clock::now();
        write_file(file, text);
        std::unique_lock lock(changes->mutex);
        if (!changes->changed.wait_for(lock, std::chrono::seconds(30),
                                       [&] { return changes->count > seen; })) {
            state.SkipWithError("no change notification within 30 s");
            break;
        }
        const auto latency = Clock::now() - start;
        lock.unlock();
        state.SetIterationTime(std::chrono::duration<double>(latency).count());
        latency_ms += std::chrono::duration<double, std::milli>(latency).count();
        // A latency of 512 ms with a parse time of 4 ms gives an excess of 512 - 500 - 4 = 8 ms.
        excess_ms +=
            std::chrono::duration<double, std::milli>(latency - quiet - parse_time).count();
    }
    if (version > 0) {
        state.counters["latency_ms"] = latency_ms / version;
        state.counters["excess_ms"] = excess_ms / version;
    }
    fs::remove_all(folder);
}
// Manual time makes the latency the reported figure, leaving out the text generation and the
// separate parse. The count is fixed and small because each iteration waits out the quiet period.
BENCHMARK(BM_FileWriteToStoreUpdate)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivra
