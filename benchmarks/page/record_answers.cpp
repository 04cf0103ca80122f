// Records the engine's answers that the page benchmarks replay: the envelopes of
// "document_contents" and "document_search" exactly as the dispatcher hands them to a page,
// for generated markup documents loaded from files as the program loads them.
//
//   page-answers <folder> <typed text>
//
// writes into <folder>, one answer per line as command, tab, search text, tab, envelope:
//   typing.answers        the 10 MB document's contents and the search of every prefix of
//                         the typed text
//   contents-1mb.answers  the contents of a 1 MB document
//   sections-<n>.answers  the contents of a document of n sections (100, 1,000, 10,000)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/invoke_handler.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "generated_markup.h"
#include "testing/fake_shell.h"
#include "testing/temp_dir.h"

namespace {

using namespace nivra;

// The generated markup cut before its section `count`, so it holds exactly `count` sections.
std::string markup_of_sections(std::size_t count) {
    const std::string end_marker = fmt::format("# Section {}\n", count);
    for (std::size_t bytes = count * 600;; bytes *= 2) {
        std::string text = bench::generated_markup(bytes);
        if (const auto end = text.find(end_marker); end != std::string::npos) {
            text.resize(end);
            return text;
        }
    }
}

// An engine behind the dispatcher, as a window's page reaches it, with one loaded document.
class Recorder {
  public:
    Recorder(const std::string& text) {
        testing::FakeShellBuilder builder;
        builder.invoke_handler(lib::invoke_handler);
        shell_ = builder.build_fake(testing::allow_all_context());
        engine_ = std::make_shared<EngineFactory>(
            std::move(*EngineFactory::create(false, false, false, 3, "")));
        shell_->manage(engine_);
        shell_->manage(std::make_shared<WrappedDocumentsArc>(engine_->documents()));
        const auto path = files_.write("page.nivra", text);
        const auto reader = engine_->create_document_reader();
        id_ =
            load_utils::load_from_source(engine_->documents(), *reader, Source(source::File{path}))
                ->id;
    }
    ~Recorder() { shell_->runtime().shutdown(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::string contents() {
        return call("document_contents", nlohmann::json{{"documentId", id_}}.dump());
    }

    std::string search(const std::string& text) {
        return call("document_search", nlohmann::json{{"id", id_}, {"search", text}}.dump());
    }

  private:
    std::string call(const std::string& name, const std::string& arguments) {
        std::promise<std::string> envelope;
        auto answer = envelope.get_future();
        shell::Invocation invocation(name, arguments, "main",
                                     shell::InvokeReply(name, "main",
                                                        [&envelope](std::string text) {
                                                            envelope.set_value(std::move(text));
                                                        }),
                                     shell_);
        lib::invoke_handler(invocation);
        return answer.get();
    }

    testing::TempDir files_;
    std::shared_ptr<testing::FakeShell> shell_;
    std::shared_ptr<EngineFactory> engine_;
    std::uint64_t id_ = 0;
};

class AnswerFile {
  public:
    explicit AnswerFile(const std::filesystem::path& path) : out_(path, std::ios::binary) {}

    void add(std::string_view command, std::string_view search, const std::string& envelope) {
        out_ << command << '\t' << search << '\t' << envelope << '\n';
    }

    bool good() const { return out_.good(); }

  private:
    std::ofstream out_;
};

bool record_contents(const std::filesystem::path& path, const std::string& text) {
    Recorder recorder(text);
    AnswerFile file(path);
    file.add("document_contents", "", recorder.contents());
    return file.good();
}

bool record_typing(const std::filesystem::path& path, const std::string& typed) {
    Recorder recorder(bench::ten_megabyte_markup());
    AnswerFile file(path);
    file.add("document_contents", "", recorder.contents());
    for (std::size_t length = 1; length <= typed.size(); ++length) {
        const auto prefix = typed.substr(0, length);
        file.add("document_search", prefix, recorder.search(prefix));
    }
    return file.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: page-answers <folder> <typed text>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool written =
        record_typing(folder / "typing.answers", argv[2]) &&
        record_contents(folder / "contents-1mb.answers", bench::generated_markup(1 << 20));
    for (const std::size_t count : {100, 1'000, 10'000}) {
        written = written && record_contents(folder / fmt::format("sections-{}.answers", count),
                                             markup_of_sections(count));
    }
    if (!written) {
        std::cerr << "page-answers: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
