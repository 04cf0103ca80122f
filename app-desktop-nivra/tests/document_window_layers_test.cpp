/*
 * Checks what the optional layers around the manager add to an operation: timings with metrics,
 * begin and end lines with trace, and arguments plus a state dump with debug. Each test switches
 * on the flags it needs, runs operations through the fixture and compares log messages or timer
 * names. The log capture is created after the fixture, which keeps the start of the engine out of
 * it. The engine is built with the same flags, so the manager's lines and timers are picked out by
 * their document_manager prefix or by log target.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_debug_documents.h"
#include "document_window_fixture.h"
#include "testing/eventually.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using document_window::DocumentManagerDebug;
using document_window::DocumentWindowManagerDebugDocuments;
using testing::DocumentWindowFixture;
using testing::LogCapture;

std::vector<std::string> manager_lines(std::vector<std::string> lines) {
    // The leading space is part of the search text: it matches the name where it follows the
    // arrows, as in ">>  document_manager.close_window".
    std::erase_if(lines, [](const std::string& line) {
        return line.find(" document_manager.") == std::string::npos;
    });
    return lines;
}

// A watcher that watches nothing and drops the event side, so the monitor's thread ends.
class NullWatcher final : public file_monitor::DirectoryWatcher {
  public:
    // Success is reported for every folder, so requests to watch do not fail on the watcher's
    // side.
    std::expected<void, file_monitor::FileMonitorError> watch(
        const std::filesystem::path&) override {
        return {};
    }
    std::expected<void, file_monitor::FileMonitorError> unwatch(
        const std::filesystem::path&) override {
        return {};
    }
};

std::expected<file_monitor::FileMonitor, file_monitor::FileMonitorStartError> stopped_monitor() {
    // The sender is an unnamed parameter that the lambda does not keep, so it is gone once the
    // watcher has been returned.
    auto monitor = file_monitor::FileMonitor::start_with(
        [](file_monitor::EventSender)
            -> std::expected<std::unique_ptr<file_monitor::DirectoryWatcher>,
                             file_monitor::FileMonitorStartError> {
            return std::make_unique<NullWatcher>();
        });
    // The monitor's thread ends on its own time. Waiting until tree() fails ensures that a test
    // given this monitor sees it as unavailable from its first request.
    EXPECT_TRUE(testing::eventually([&] { return !monitor->tree().has_value(); }));
    return monitor;
}

// The session settings are read first to show that this call leaves no timer: the list compared at
// the end must hold open_documents and nothing else of the manager.
TEST(DocumentWindowLayers, MeterTimesTheOperationsThatChangeWindows) {
    DocumentWindowFixture fixture({.metrics = true});
    (void)fixture.manager().session_settings();
    fixture.open_documents(std::nullopt, {fixture.file("a.nivra")});
    auto timings = layer_test::stopped_timings(fixture.engine().metrics_registry());
    // The registry belongs to the engine, so timers with other prefixes are dropped before the
    // exact comparison.
    std::erase_if(timings,
                  [](const std::string& name) { return !name.starts_with("document_manager."); });
    EXPECT_EQ(timings, std::vector<std::string>{"document_manager.open_documents"});
}

TEST(DocumentWindowLayers, TraceWritesServiceLines) {
    DocumentWindowFixture fixture({.trace = true});
    const LogCapture log;
    // No window was built here. The call is traced all the same, as it needs only the label.
    fixture.close_window("main-1");
    // The expected end line stops after "duration=", so the measured time does not enter the
    // comparison.
    EXPECT_EQ(manager_lines(layer_test::trace_lines(log)),
              (std::vector<std::string>{"b    >>  document_manager.close_window",
                                        "b    <<  document_manager.close_window duration="}));
}

TEST(DocumentWindowLayers, DebugLogsTheArgumentsThenDumps) {
    DocumentWindowFixture fixture({.debug = true});
    const auto a = fixture.file("a.nivra");
    const auto path = std::get<source::File>(a.source).path.string();
    const LogCapture log;
    // The dump checked below already contains the new document's id and its window main-1, so it
    // must be written after the operation has finished.
    const auto opened = fixture.open_in_new_window(a);
    ASSERT_TRUE(opened);

    EXPECT_EQ(log.messages(DocumentManagerDebug::log_target),
              std::vector<std::string>{
                  "  DocumentManagerDebug::open_document_in_new_window - document: DocumentActual "
                  "{ source: File { path: \"" +
                  path + "\" }, filter: None, select: None }"});
    // The expected tail of the dump is printed from the monitor itself, because the watched paths
    // depend on the temporary folder.
    const auto monitored = fixture.engine().file_monitor().tree();
    ASSERT_TRUE(monitored);
    const auto id = std::to_string(opened->details.id);
    // The name A in both trees comes from the heading "# A" in the file's default content, not
    // from the file name.
    EXPECT_EQ(log.messages(DocumentWindowManagerDebugDocuments::log_target),
              std::vector<std::string>{"\n\nDocuments\n│\n└── " + id + " - A\n    └── File: " +
                                       path + "\n\nRegistry\n│\n└── " + id +
                                       " - A\n    └── main-1\n\n" + monitored->print() + "\n\n"});
}

TEST(DocumentWindowLayers, DebugArgumentsOfEveryLoggedOperation) {
    DocumentWindowFixture fixture({.debug = true});
    // The path is only named and no file is written, so the first open_document cannot read it.
    // Its arguments must be logged even so.
    const DocumentActual a{Source(source::File{fixture.files().file("missing.nivra")}), "f",
                           std::nullopt};
    const auto debug_a = fmt::format("{}", a);
    const LogCapture log;
    fixture.run([&] {
        // One write() result serves all four operations. They run in a worker task because
        // building a window needs the main thread, which the test turns meanwhile.
        auto manager = fixture.manager().write(fixture.app());
        (void)manager->open_document(fixture.app(), "main-1", a);
        (void)manager->new_document(fixture.app(), std::nullopt, a);
        (void)manager->open_documents(fixture.app(), std::nullopt, {a, a});
        manager->close_window(shell::WebviewWindow(fixture.shell().shared_from_this(), "main-2"));
    });
    const std::string prefix = "  DocumentManagerDebug::";
    // The label is logged before the document. An optional label appears as Some or None, while
    // close_window has a plain one. The same document given twice is listed twice and counted as
    // 2, so this layer does not merge duplicates.
    EXPECT_EQ(log.messages(DocumentManagerDebug::log_target),
              (std::vector<std::string>{
                  prefix + "open_document - window label: Some(\"main-1\")",
                  prefix + "open_document - document: " + debug_a,
                  prefix + "new_document - window label: None",
                  prefix + "new_document - document: " + debug_a,
                  prefix + "open_documents - window label: None",
                  prefix + "open_documents - documents: [" + debug_a + ", " + debug_a + "]",
                  prefix + "open_documents - document count: 2",
                  prefix + "close_window - window label: \"main-2\"",
              }));
}

TEST(DocumentWindowLayers, DumpWithoutMonitorAndBelowDebugLevel) {
    DocumentWindowFixture fixture({.debug = true}, std::nullopt, stopped_monitor);
    // The part in parentheses is the reason reported by the monitor; the text before it is added
    // by the dump.
    const std::string failed =
        "Failed to read File Monitor Registry: Monitor unavailable (monitor channel closed)";
    {
        const LogCapture log;
        // An empty window registers no document, so both trees consist of their headings only.
        fixture.open_empty();
        EXPECT_EQ(log.messages(DocumentWindowManagerDebugDocuments::log_target),
                  (std::vector<std::string>{
                      failed, "\n\nDocuments\n\nRegistry\n\nMonitored Files (N/A)\n\n"}));
    }
    {
        // The trees are still built: the monitor is still asked.
        const LogCapture log(logging::Level::warn);
        // At warn level the dump itself is dropped, but the failure line still gets through.
        fixture.run([&] { fixture.manager().read(fixture.app())->log_documents_internal_state(); });
        EXPECT_EQ(log.messages(DocumentWindowManagerDebugDocuments::log_target),
                  std::vector<std::string>{failed});
    }
}

TEST(DocumentWindowLayers, InternalStateWithoutDebugDoesNothing) {
    // Metrics and trace are on while debug is off, so the test also shows that these two layers
    // neither time nor trace the call.
    DocumentWindowFixture fixture({.metrics = true, .trace = true});
    const LogCapture log;
    fixture.run([&] { fixture.manager().read(fixture.app())->log_documents_internal_state(); });
    // The engine's own threads may log meanwhile; only the manager's lines count.
    for (const auto target :
         {DocumentManagerDebug::log_target, DocumentWindowManagerDebugDocuments::log_target,
          document_window::DocumentWindowManagerCore::log_target}) {
        EXPECT_TRUE(log.messages(target).empty()) << target;
    }
    EXPECT_TRUE(manager_lines(layer_test::trace_lines(log)).empty());
    for (const auto& name : layer_test::stopped_timings(fixture.engine().metrics_registry())) {
        EXPECT_FALSE(name.starts_with("document_manager.")) << name;
    }
}

}  // namespace
}  // namespace nivra
