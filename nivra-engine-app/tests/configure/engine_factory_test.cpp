/*
 * Tests the engine factory from its flags through to a running file monitor. The layer tests
 * identify what the factory hands out by dynamic_cast, walking inward where a layer gives access
 * to its inner service. The refresh test rewrites a real file and waits for the change to arrive
 * in the store. The failure tests either pass create_with a starter of their own or, for the real
 * monitor, use up the descriptors of a child process.
 */
#include "engine_app/configure/engine_factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "document_manager/modules/document/documents/documents_core.h"
#include "document_manager/modules/document/documents/documents_layer.h"
#include "document_manager/modules/document/documents/documents_meter.h"
#include "document_manager/modules/document/documents/documents_trace.h"
#include "document_manager/modules/document/load_utils.h"
#include "document_manager/modules/document_reader/document_reader_core.h"
#include "document_manager/modules/document_reader/document_reader_meter.h"
#include "document_manager/modules/document_reader/document_reader_trace.h"
#include "indexer/search/search_core.h"
#include "indexer/search/search_meter.h"
#include "indexer/search/search_trace.h"
#include "parser_markdown/parser.h"
#include "render_core/renders/renderer_meter.h"
#include "render_core/renders/renderer_trace.h"
#include "testing/eventually.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;

constexpr const char* asset_base = "asset://localhost/";

using testing::eventually;

// Replaces the whole file; the stream closes on return, so the new content is written out by then.
void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// What layers a service carries, by the type of each layer from the outside in.
std::string reader_layers(const DocumentReader& reader) {
    const std::vector<std::string> names =
        layer_test::layer_names<DocumentReaderTrace, DocumentReaderMeter, DocumentReaderCore>(
            reader);
    return fmt::format("{}", fmt::join(names, " "));
}

// Walks inward one layer per call and joins the names, giving for example "trace meter special
// special core". Trace and meter are tested first because they are DocumentsLayer types too and
// would otherwise be reported as "special".
std::string store_layers(const Documents& documents) {
    if (dynamic_cast<const DocumentsTrace*>(&documents)) {
        return "trace " + store_layers(dynamic_cast<const DocumentsLayer&>(documents).inner());
    }
    if (dynamic_cast<const DocumentsMeter*>(&documents)) {
        return "meter " + store_layers(dynamic_cast<const DocumentsLayer&>(documents).inner());
    }
    if (const auto* layer = dynamic_cast<const DocumentsLayer*>(&documents)) {
        return "special " + store_layers(layer->inner());
    }
    // An unknown type ends the walk as "?", which matches no expected string, so the test fails
    // with a readable value.
    return dynamic_cast<const DocumentsCore*>(&documents) ? "core" : "?";
}

// Names the outermost layer alone, so a meter under a trace does not show: with all flags on the
// answer is "trace".
std::string outer_layer(const Search& search) {
    if (dynamic_cast<const SearchTrace*>(&search)) {
        return "trace";
    }
    if (dynamic_cast<const SearchMeter*>(&search)) {
        return "meter";
    }
    return dynamic_cast<const SearchCore*>(&search) ? "core" : "?";
}

// Here "core" means only that the renderer is neither traced nor metered; its own type is not
// checked.
std::string outer_layer(const Renderer& renderer) {
    if (dynamic_cast<const TracedRenderer*>(&renderer)) {
        return "trace";
    }
    return dynamic_cast<const MeteredRenderer*>(&renderer) ? "meter" : "core";
}

TEST(EngineFactory, TheFlagsDecideTheLayersOfEveryService) {
    struct Case {
        const char* name;
        bool debug;
        bool metrics;
        bool trace;
        const char* search;
        const char* reader;
        const char* store;
        const char* renderer;
    };
    // Debug adds no layer, so its row equals the one without flags. The store's two special layers
    // are expected under every combination, with meter and trace outside them.
    const Case cases[] = {
        {"no flags", false, false, false, "core", "core", "special special core", "core"},
        {"debug only", true, false, false, "core", "core", "special special core", "core"},
        {"metrics only", false, true, false, "meter", "meter core", "meter special special core",
         "meter"},
        {"trace only", false, false, true, "trace", "trace core", "trace special special core",
         "trace"},
        {"all", true, true, true, "trace", "trace meter core", "trace meter special special core",
         "trace"},
    };
    for (const auto& c : cases) {
        const auto factory = EngineFactory::create(c.debug, c.metrics, c.trace, 3, asset_base);
        ASSERT_TRUE(factory) << c.name;
        EXPECT_EQ(factory->metrics_registry() != nullptr, c.metrics) << c.name;
        EXPECT_EQ(factory->debug(), c.debug);
        EXPECT_EQ(factory->metrics(), c.metrics);
        EXPECT_EQ(factory->trace(), c.trace);
        EXPECT_EQ(factory->show_private(), 3);
        // The service is a temporary that lives until the end of the full expression, long enough
        // for the helper to inspect it through a reference.
        EXPECT_EQ(outer_layer(*factory->create_search()), c.search) << c.name;
        EXPECT_EQ(reader_layers(*factory->create_document_reader()), c.reader) << c.name;
        EXPECT_EQ(store_layers(*factory->documents().read()), c.store) << c.name;
        EXPECT_EQ(outer_layer(*factory->create_html_renderer(Document{})), c.renderer) << c.name;
        // The parser is the plain one whatever the flags are.
        EXPECT_NE(dynamic_cast<const MarkdownParser*>(factory->create_markdown_parser().get()),
                  nullptr)
            << c.name;
    }
}

TEST(EngineFactory, ShowPrivateReachesDocumentReaders) {
    const Source source(source::File{"/x/p.nivra"});
    const std::string text = "# A\nvisible<<private>>secret<<>>end\n";
    struct Case {
        std::uint8_t show_private;
        const char* content;
    };
    // Level 1 keeps the text between the private marker and its end, giving "visiblesecretend";
    // level 3 drops it and joins what is left to "visibleend".
    const Case cases[] = {{1, "Text(\"visiblesecretend\")"}, {3, "Text(\"visibleend\")"}};
    for (const auto& c : cases) {
        const auto factory = EngineFactory::create(false, false, false, c.show_private, asset_base);
        ASSERT_TRUE(factory);
        const StoredDocument stored =
            factory->create_document_reader()->retrieve_from_text(source, text);
        // Converted to int because a std::uint8_t would be printed as a character.
        EXPECT_NE(fmt::format("{}", stored.document).find(c.content), std::string::npos)
            << int(c.show_private);
    }
}

// Records the ids of changed documents.
class ChangeRecorder final : public DocumentsChangeListener {
  public:
    // Shared with the test, which gives the recorder away but still has to read the ids. The mutex
    // guards them because the test polls while a change may be arriving.
    struct Log {
        std::mutex mutex;
        std::vector<std::uint64_t> ids;
    };
    explicit ChangeRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void on_change(std::uint64_t id) override {
        std::lock_guard lock(log_->mutex);
        log_->ids.push_back(id);
    }

  private:
    std::shared_ptr<Log> log_;
};

TEST(EngineFactory, ChangedFileReachesTheStoreAndItsListener) {
    testing::TempDir dir;
    // Symbolic links are resolved first, since the path is compared as text with the monitor's
    // tree below.
    const fs::path file = fs::canonical(dir.path()) / "p.nivra";
    write_file(file, "# A\nfirst<<private>>secret<<>>end\n");
    // Show-private 1 keeps private text, unlike the default: it must reach the store's reader.
    const auto factory = EngineFactory::create(false, false, false, 1, asset_base);
    ASSERT_TRUE(factory);
    auto changes = std::make_shared<ChangeRecorder::Log>();
    // Registered before the load, while exactly one id is expected after the rewrite: loading a
    // document must not itself count as a change.
    factory->documents().register_change_listener(std::make_unique<ChangeRecorder>(changes));

    const auto loaded = load_utils::load_from_source(
        factory->documents(), *factory->create_document_reader(), Source(source::File{file}));
    ASSERT_TRUE(loaded);
    // Fetches the document by id on every call, so it shows the store's current content and not a
    // copy from the first load.
    auto content = [&] {
        return fmt::format("{}", factory->documents().get(loaded->id)->lock()->document);
    };
    EXPECT_NE(content().find("Text(\"firstsecretend\")"), std::string::npos);
    // The test never asks for a watch itself; loading through the store must have put the file
    // into the monitor's tree.
    EXPECT_EQ(factory->file_monitor().tree()->print(),
              "Monitored\n│\n└── " + file.parent_path().string() + "\n    └── p.nivra");

    write_file(file, "# A\nsecond<<private>>secret<<>>end\n");
    // The change arrives some time after the write, so the log is polled. The lock is taken anew
    // on each try and released in between, which lets on_change append.
    EXPECT_TRUE(eventually([&] {
        std::lock_guard lock(changes->mutex);
        return changes->ids == std::vector<std::uint64_t>{loaded->id};
    }));
    // Checked only after the notification, by which time the store must already hold the new text.
    EXPECT_NE(content().find("Text(\"secondsecretend\")"), std::string::npos);
}

// A watcher that watches nothing, for a monitor whose thread the test ends.
class NullWatcher final : public file_monitor::DirectoryWatcher {
  public:
    // Reports success like unwatch below, so the failure in the next test comes from the ended
    // thread and not from the watcher.
    std::expected<void, file_monitor::FileMonitorError> watch(const fs::path&) override {
        return {};
    }
    std::expected<void, file_monitor::FileMonitorError> unwatch(const fs::path&) override {
        return {};
    }
};

TEST(EngineFactory, FailedListenerRegistrationIsLoggedAndTheEngineWorks) {
    // In place before the factory is created, because the message is logged during creation.
    testing::LogCapture capture;
    const auto factory = EngineFactory::create_with(false, false, false, 3, asset_base, [] {
        // Without an event side the monitor's thread ends at once.
        auto monitor = file_monitor::FileMonitor::start_with(
            [](file_monitor::EventSender)
                -> std::expected<std::unique_ptr<file_monitor::DirectoryWatcher>,
                                 file_monitor::FileMonitorStartError> {
                // The sender passed in is not kept, which leaves the monitor without an event
                // side.
                return std::make_unique<NullWatcher>();
            });
        // An error from tree() shows that the thread has ended. Without this wait the registration
        // could still reach a live monitor and succeed. The monitor is then returned as started,
        // so create_with goes on to the registration.
        EXPECT_TRUE(eventually([&] { return !monitor->tree().has_value(); }));
        return monitor;
    });
    ASSERT_TRUE(factory);
    EXPECT_EQ(capture.messages(engine_factory::log_target),
              std::vector<std::string>{
                  "Could not register document file listener. Refresh not available: Monitor not "
                  "available"});
    // The text is read and added by hand, which needs no monitor: the store still takes documents
    // and gives them back.
    const std::uint64_t id =
        factory->documents().write()->add(factory->create_document_reader()->retrieve_from_text(
            Source(source::File{"/x/a.nivra"}), "# A\ntext"));
    EXPECT_EQ(factory->documents().get(id)->lock()->document.name, "A");
    EXPECT_EQ(factory->file_monitor().tree().error().to_string(),
              "Monitor unavailable (monitor channel closed)");
}

TEST(EngineFactory, MonitorStartFailureIsReturned) {
    const auto factory = EngineFactory::create_with(false, true, true, 3, asset_base, [] {
        // The error is built in place of a monitor, so create_with must return it unchanged and
        // produce no factory.
        return std::expected<file_monitor::FileMonitor, file_monitor::FileMonitorStartError>(
            std::unexpect, file_monitor::WatchCreateFailed{"Too many open files (os error 24)"});
    });
    // Has to stop the test on failure, since error() may not be called on an expected that holds a
    // value.
    ASSERT_FALSE(factory);
    EXPECT_EQ(factory.error().to_string(),
              "WatchCreateFailed { message: \"Too many open files (os error 24)\" }");
}

TEST(EngineFactoryDeathTest, MonitorThatCannotStartFailsTheEngine) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' own checks need free descriptors, which this test takes away.
    GTEST_SKIP() << "not under the sanitizers";
#endif
    // Runs the child by starting the test program afresh instead of only forking, which matters
    // when other tests may have left threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The lowered limit stays in the child process. If the lowest free descriptor is 5, the limit
    // becomes 5 and only 0 to 4 may be used, all of them taken, so the monitor cannot open one.
    // The child exits with 3 when creation fails and 0 when it succeeds, and the error it prints
    // to stderr is matched against the text below.
    EXPECT_EXIT(
        {
            // No descriptor above the lowest free one: inotify_init1 has none to take.
            const int lowest_free = ::dup(2);
            ::close(lowest_free);
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(lowest_free);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            const auto factory = EngineFactory::create(false, true, false, 3, asset_base);
            std::fprintf(stderr, "%s\n", factory ? "started" : factory.error().to_string().c_str());
            std::_Exit(factory ? 0 : 3);
        },
        ::testing::ExitedWithCode(3),
        ::testing::HasSubstr(
            "WatchCreateFailed { message: \"Too many open files (os error 24)\" }"));
}

}  // namespace
}  // namespace nivra
