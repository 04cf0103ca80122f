// Goals (reported, never asserted):
// - the dispatcher answers "version" in at most 5 µs; an async no-op goes from submit to
//   answer in a median of at most 50 µs;
// - "log_trace" with tracing on writes at least 50,000 lines/s;
// - "document_contents" of a 1 MB document in at most 50 ms and at most 1.2× the bare
//   render_children of the same document (100, 1,000 and 10,000 sections; 1 and 10 MB);
// - "document_search" with 1-, 2- and 4-word prefix queries on a 10 MB document: median at
//   most 1 ms and at most 1.1× the bare search.

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include "app_desktop_nivra/invoke_handler.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "shared/components/logging/logging.h"
#include "testing/fake_shell.h"
#include "testing/temp_dir.h"

namespace {

using namespace nivra;

constexpr const char* words[] = {"alpha", "bravo", "charlie", "delta",  "echo", "foxtrot",
                                 "golf",  "hotel", "india",   "juliet", "kilo", "lima"};

// A markup document of `sections` sections, filled with words up to about `bytes` bytes.
std::string document_text(std::size_t sections, std::size_t bytes) {
    std::string text;
    // The extra 32 bytes per section leave room for the heading and line ends, so the text seldom
    // or never has to be moved while it grows.
    text.reserve(bytes + sections * 32);
    // sections must not be zero. For 1,000 sections and 100,000 bytes each section gets about 100
    // bytes of words.
    const std::size_t per_section = bytes / sections;
    std::size_t word = 0;
    for (std::size_t i = 0; i < sections; ++i) {
        // Heading levels cycle through 1, 2 and 3, so the document has nested sections and not
        // just a flat list.
        text += std::string(1 + i % 3, '#') + " Section " + std::to_string(i) + "\n";
        // Measured after the heading, so only the words count. The last word may overshoot: the
        // longest has 7 letters and a separator, which is at most 7 bytes too many.
        const auto end = text.size() + per_section;
        while (text.size() < end) {
            text += words[word++ % std::size(words)];
            // word has already been advanced, so the line breaks after the twelfth word, "lima".
            // The count runs on across sections, so a section may start in the middle of the list.
            text += word % 12 == 0 ? "\n" : " ";
        }
        text += "\n";
    }
    return text;
}

// A fake shell whose invoke handler is the dispatcher, with an engine and a loaded document.
class Bench {
  public:
    explicit Bench(bool trace = false, std::size_t sections = 10, std::size_t bytes = 1000) {
        testing::FakeShellBuilder builder;
        builder.invoke_handler(lib::invoke_handler);
        shell_ = builder.build_fake(testing::allow_all_context());
        engine_ = std::make_shared<EngineFactory>(
            std::move(*EngineFactory::create(false, false, trace, 3, "")));
        // The engine and the document store are handed to the shell as managed state before a
        // command runs.
        shell_->manage(engine_);
        shell_->manage(std::make_shared<WrappedDocumentsArc>(engine_->documents()));
        const auto path = files_.write("bench.nivra", document_text(sections, bytes));
        const auto reader = engine_->create_document_reader();
        id_ =
            load_utils::load_from_source(engine_->documents(), *reader, Source(source::File{path}))
                ->id;
    }
    // Stops the workers while the engine and the shell that their commands use still exist.
    ~Bench() { shell_->runtime().shutdown(); }

    // Dispatches one call and gives the answer's envelope size.
    std::size_t call(const std::string& name, const std::string& arguments,
                     const std::vector<lib::Command>* table = nullptr) {
        // Turns the asynchronous reply into a blocking call: the reply sets the size and get()
        // waits for it. A command must reply exactly once, since without a reply this would wait
        // forever and a second set_value would throw.
        std::promise<std::size_t> size;
        auto answer = size.get_future();
        shell::Invocation invocation(
            name, arguments, "main",
            shell::InvokeReply(name, "main",
                               [&size](std::string envelope) { size.set_value(envelope.size()); }),
            shell_);
        // Without a table the call goes through the application's own handler. With one, only the
        // commands in that table can be reached.
        if (table != nullptr) {
            lib::dispatch(invocation, *table);
        } else {
            lib::invoke_handler(invocation);
        }
        return answer.get();
    }

    std::uint64_t id() const { return id_; }
    const EngineFactory& engine() const { return *engine_; }

  private:
    testing::TempDir files_;
    std::shared_ptr<testing::FakeShell> shell_;
    std::shared_ptr<EngineFactory> engine_;
    std::uint64_t id_ = 0;
};

void BM_Version(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.call("version", "{}"));
    }
}
BENCHMARK(BM_Version);

// The result is JSON text, so "null" is a complete answer with next to no work behind it.
lib::CommandResult no_op(const lib::CommandCall&) {
    return std::string("null");
}

void BM_AsyncSubmitToAnswer(benchmark::State& state) {
    Bench bench;
    // The command runs on a worker but does nothing, so the time is that of dispatching, switching
    // threads and answering.
    const std::vector<lib::Command> table = {{"no_op", lib::Run::worker, {}, no_op}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.call("no_op", "{}", &table));
    }
}
// The goal is a median, so the benchmark is repeated and only the aggregates are printed.
BENCHMARK(BM_AsyncSubmitToAnswer)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LogTrace(benchmark::State& state) {
    Bench bench(true);
    // The null sink throws the lines away, so the measured rate does not depend on a disk or a
    // terminal.
    const auto sink = std::make_shared<spdlog::sinks::null_sink_mt>();
    logging::add_sink(sink);
    // Level and sinks belong to the whole process. Both are put back after the loop, or the
    // benchmarks that follow would log as well.
    const auto previous = logging::max_level();
    logging::set_max_level(logging::Level::trace);
    for (auto _ : state) {
        bench.call("log_trace", R"({"message":"f   >>>> page.render_contents"})");
    }
    // One call writes one line, so the reported items per second can be compared directly with the
    // goal in lines per second.
    state.SetItemsProcessed(state.iterations());
    logging::set_max_level(previous);
    logging::remove_sink(sink);
}
BENCHMARK(BM_LogTrace);

// The first argument is the number of sections and the second the size in bytes. The document is
// built and loaded before timing starts.
void BM_DocumentContents(benchmark::State& state) {
    Bench bench(false, static_cast<std::size_t>(state.range(0)),
                static_cast<std::size_t>(state.range(1)));
    const auto arguments = R"({"documentId":)" + std::to_string(bench.id()) + "}";
    std::size_t size = 0;
    for (auto _ : state) {
        size = bench.call("document_contents", arguments);
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}

void BM_RenderChildrenBare(benchmark::State& state) {
    Bench bench(false, static_cast<std::size_t>(state.range(0)),
                static_cast<std::size_t>(state.range(1)));
    const auto document = bench.engine().documents().get(bench.id());
    for (auto _ : state) {
        // Locking the document and creating the renderer are part of every timed round, so the
        // figure is not for the rendering call alone.
        const auto guard = document->lock();
        const auto renderer = bench.engine().create_html_renderer(guard->document);
        benchmark::DoNotOptimize(renderer->render_children(guard->document.children));
    }
}

// Both content benchmarks share this list, so each row of one has its counterpart in the other.
// Bytes per section come to 1,000, 100, 100, 1,000 and 10,000.
void content_sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({100, 100'000})
        ->Args({1'000, 100'000})
        ->Args({10'000, 1'000'000})
        ->Args({1'000, 1'000'000})
        ->Args({1'000, 10'000'000})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DocumentContents)->Apply(content_sizes);
BENCHMARK(BM_RenderChildrenBare)->Apply(content_sizes);

// Queries of one, two and four words, all starting words of the generated text: "bra" matches
// "bravo" and "delt" matches "delta".
const char* const queries[] = {"alp", "alpha bra", "alpha bravo cha delt"};

void BM_DocumentSearch(benchmark::State& state) {
    // Static, so the 10 MB document is loaded once and reused for every query and repetition. The
    // loop only searches, so the runs do not disturb each other.
    static Bench bench(false, 1'000, 10'000'000);
    const auto query = queries[state.range(0)];
    // The query is inserted without escaping, so an entry of queries must not contain quotes or
    // backslashes. For id 7 and the first query this gives {"id":7,"search":"alp"}.
    const auto arguments =
        R"({"id":)" + std::to_string(bench.id()) + R"(,"search":")" + query + "\"}";
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.call("document_search", arguments));
    }
    state.SetLabel(query);
}
// The range includes both ends and indexes queries, so it has to change together with the length
// of that array.
BENCHMARK(BM_DocumentSearch)->DenseRange(0, 2)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SearchBare(benchmark::State& state) {
    static Bench bench(false, 1'000, 10'000'000);
    const auto query = queries[state.range(0)];
    const auto document = *bench.engine().documents().get(bench.id());
    for (auto _ : state) {
        // A new searcher is created in every round, and its cost is part of the bare figure.
        const auto searcher = bench.engine().create_search();
        benchmark::DoNotOptimize(document.search(query, *searcher));
    }
    state.SetLabel(query);
}
BENCHMARK(BM_SearchBare)->DenseRange(0, 2)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
