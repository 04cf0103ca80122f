/*
 * Measures retrieving whole files from disk through the document reader: generated markup of 1 and
 * 10 MiB and a log of a million lines. Each input is written once into a temporary folder owned by
 * a static object, and its path goes to one shared loop. That loop resets the heap peak before
 * each retrieve and reports throughput along with the highest peak seen.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "counting_allocator.h"
#include "document_manager/modules/document_reader/document_reader_core.h"
#include "document_manager/modules/document_reader/source_reader_core.h"

namespace {

namespace fs = std::filesystem;

// Input files in a folder of their own, removed when the program ends.
class BenchFiles {
  public:
    // The random suffix keeps runs that overlap in time out of each other's folder.
    BenchFiles()
        : folder_(fs::temp_directory_path() /
                  ("nivra-retrieve-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder_);
    }
    ~BenchFiles() {
        // With an error code remove_all reports a failure instead of throwing it, which in a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path write(const std::string& name, const std::string& content) const {
        const fs::path path = folder_ / name;
        // The temporary stream is destroyed, and so flushed and closed, at the end of this
        // statement, before the path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

  private:
    fs::path folder_;
};

const BenchFiles& files() {
    // Created on first use and destroyed at normal program exit, which is when the folder is
    // removed.
    static const BenchFiles instance;
    return instance;
}

std::string words(std::mt19937& random, std::size_t count) {
    static const char* const vocabulary[] = {
        "the",     "notes",  "project", "meeting",  "café",    "design", "review",
        "release", "v2.1",   "server",  "client",   "foo.bar", "a-b-c",  "(draft)",
        "Report",  "budget", "Grüße",   "timeline", "risk",    "owner",  "e-mail"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(vocabulary) - 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += vocabulary[pick(random)];
        text += ' ';
    }
    return text;
}

// Headings at three levels, tags, inline elements and prose, repeated to the size.
std::string markup_text(std::size_t size) {
    // The fixed seed makes the text repeatable from run to run, so results of one build stay
    // comparable.
    std::mt19937 random(11);
    std::string text = "<meta>title: Benchmark<>\n";
    for (std::size_t section = 0; text.size() < size; ++section) {
        // The heading level cycles with the section number: sections 0, 1, 2 and 3 get #, ##, ###
        // and # again.
        text += std::string(1 + section % 3, '#') + " Section " + std::to_string(section) + "\n";
        text += "@ tag" + std::to_string(section % 50) + ", review\n";
        text += words(random, 40) + "<b>" + words(random, 3) + "<> and <i>more<>\n";
        text += words(random, 60) + "\n\n";
    }
    return text;
}

std::string log_lines(std::size_t lines) {
    std::string text;
    // 48 bytes is the longest line for a request number of six digits: 17 + 2 + 14 + 6 + 9. A
    // million lines number up to 999999, so the text never outgrows the reservation.
    text.reserve(lines * 48);
    for (std::size_t i = 0; i < lines; ++i) {
        text += "2024-05-01 12:00:";
        // Stays within 10 to 59, so the seconds have two digits without padding.
        text += std::to_string(10 + i % 50);
        text += " INFO request ";
        text += std::to_string(i);
        text += " handled\n";
    }
    return text;
}

void retrieve(benchmark::State& state, const fs::path& path) {
    const nivra::DocumentReaderCore reader(std::make_unique<nivra::SourceReaderCore>(), {});
    const nivra::Source source = nivra::source::File{path};
    std::int64_t peak = 0;
    for (auto _ : state) {
        nivra::bench::reset_peak();
        // Taken before the retrieve, so the difference below is only what this call adds to the
        // heap. `stored` is freed at the end of each iteration and does not raise the next
        // baseline.
        const std::int64_t before = nivra::bench::bytes_in_use();
        auto stored = reader.retrieve(source);
        benchmark::DoNotOptimize(stored);
        peak = std::max(peak, nivra::bench::peak_bytes() - before);
    }
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
    state.counters["input_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

void BM_RetrieveMarkup1MB(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the file is generated and written only once.
    static const fs::path path = files().write("one.nivra", markup_text(1024 * 1024));
    retrieve(state, path);
}
BENCHMARK(BM_RetrieveMarkup1MB)->Unit(benchmark::kMillisecond);

void BM_RetrieveMarkup10MB(benchmark::State& state) {
    static const fs::path path = files().write("ten.nivra", markup_text(10 * 1024 * 1024));
    retrieve(state, path);
}
// A fixed count of two keeps the run on this large input short.
BENCHMARK(BM_RetrieveMarkup10MB)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RetrieveLogMillionLines(benchmark::State& state) {
    static const fs::path path = files().write("server.log", log_lines(1'000'000));
    retrieve(state, path);
}
BENCHMARK(BM_RetrieveLogMillionLines)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
