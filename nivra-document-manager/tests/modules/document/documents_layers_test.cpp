/*
 * Checks which layers the factory puts around the document store and what the notifier, file
 * monitor, meter and trace layers add to ordinary calls. A test builds a store with
 * documents_factory::create, drives it through the locking handle or a single write guard, then
 * compares the ordered strings left in a change log, mock monitor, timing list or log capture.
 * Passing a monitor brings in the file monitor and the notifier together, while metrics and trace
 * come from the engine options. The expected strings rely on a fresh store giving out id 0 first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "document_manager/modules/document/documents/documents_change_notifier.h"
#include "document_manager/modules/document/documents/documents_core.h"
#include "document_manager/modules/document/documents/documents_factory.h"
#include "document_manager/modules/document/documents/documents_file_monitor.h"
#include "document_manager/modules/document/documents/documents_meter.h"
#include "document_manager/modules/document/documents/documents_trace.h"
#include "store_test_support.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using store_test::ChangeLog;
using store_test::file_source;
using store_test::MockMonitor;
using store_test::RecordingChangeListener;
using store_test::stored;

// The layer types from the outermost in.
std::vector<std::string> layers(const Documents& documents) {
    std::vector<std::string> names;
    const Documents* current = &documents;
    // Each pass moves one layer inwards through inner(). The cast gives null at the first object
    // that isn't a DocumentsLayer, which ends the walk and leaves current on the innermost store.
    while (const auto* layer = dynamic_cast<const DocumentsLayer*>(current)) {
        if (dynamic_cast<const DocumentsTrace*>(layer)) {
            names.push_back("trace");
        } else if (dynamic_cast<const DocumentsMeter*>(layer)) {
            names.push_back("meter");
        } else if (dynamic_cast<const DocumentsFileMonitor*>(layer)) {
            names.push_back("file monitor");
        } else if (dynamic_cast<const DocumentsChangeNotifier*>(layer)) {
            names.push_back("notifier");
        }
        // This runs even when no branch matched, so a layer of another type adds no name but the
        // walk still goes past it.
        current = &layer->inner();
    }
    if (dynamic_cast<const DocumentsCore*>(current)) {
        names.push_back("core");
    }
    return names;
}

TEST(DocumentsFactory, StacksTheLayersTheOptionsAskFor) {
    MockMonitor mock;
    struct Case {
        const char* name;
        bool monitor;
        bool metrics;
        bool trace;
        std::vector<std::string> layers;
    };
    // Each row gives the three switches and the expected stack. With all three on, a call passes
    // trace, meter, file monitor and notifier before it reaches the core, so the timing and the
    // trace also cover the work of the monitor layers.
    const Case cases[] = {
        {"nothing", false, false, false, {"core"}},
        {"monitor", true, false, false, {"file monitor", "notifier", "core"}},
        {"metrics", false, true, false, {"meter", "core"}},
        {"trace", false, false, true, {"trace", "core"}},
        {"everything", true, true, true, {"trace", "meter", "file monitor", "notifier", "core"}},
    };
    for (const auto& c : cases) {
        EngineOptions options;
        // A null metrics pointer is what leaves the meter layer out; there is no separate flag for
        // it.
        options.metrics = c.metrics ? metrics::create_shared() : nullptr;
        options.trace = c.trace;
        const WrappedDocumentsArc store = documents_factory::create(
            options, c.monitor ? std::optional(mock.start()) : std::nullopt);
        // The temporary read guard lives until the end of the full expression, so the store stays
        // locked while layers() walks raw pointers into it.
        EXPECT_EQ(layers(*store.read()), c.layers) << c.name;
    }
}

// Without a monitor there is no notifier layer, so registering a listener is accepted but has no
// effect, even for an update that hits a stored document.
TEST(DocumentsFactory, BareStoreNeverCallsAListener) {
    auto log = std::make_shared<ChangeLog>();
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, std::nullopt);
    store.register_change_listener(std::make_unique<RecordingChangeListener>(log, "A"));
    const std::uint64_t id = store.write()->add(stored("a"));
    store.update(id, stored("b"));
    EXPECT_EQ(log->snapshot(), std::vector<std::string>{});
}

TEST(DocumentsChangeNotifier, ListenersHearEveryUpdateInRegistrationOrder) {
    MockMonitor mock;
    auto log = std::make_shared<ChangeLog>();
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, mock.start());
    store.register_change_listener(std::make_unique<RecordingChangeListener>(log, "A"));
    store.register_change_listener(std::make_unique<RecordingChangeListener>(log, "B"));
    const std::uint64_t id = store.write()->add(stored("a"));
    store.update(id, stored("b"));
    // Ignored by the store, told all the same.
    store.update(42, stored("c"));
    // The log is grouped by update, not by listener: both hear id 0, then both hear 42. The add
    // left no entry, so only updates are announced.
    EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"A 0", "B 0", "A 42", "B 42"}));
    EXPECT_EQ(store.get(id)->lock()->document.name, "b");
}

// The first half uses a web source, no source and the unknown id 77, and covers both remove and
// retire, since either could wrongly send an unwatch.
TEST(DocumentsFileMonitor, WatchesFileDocumentsOnly) {
    MockMonitor mock;
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, mock.start());
    const std::uint64_t web =
        store.write()->add(stored("w", Source(source::Http{"https://e.org/"})));
    const std::uint64_t none = store.write()->add(stored("n"));
    store.remove(web);
    store.write()->retire(none);
    store.remove(77);
    // This must be checked before the file documents are added, because the mock's list is not
    // cleared and the later check compares it whole.
    EXPECT_EQ(mock.snapshot(), std::vector<std::string>{});

    const std::uint64_t first = store.write()->add(stored("a", file_source("/x/a.nivra")));
    const std::uint64_t second = store.write()->add(stored("b", file_source("/x/b.nivra")));
    store.remove(first);
    store.write()->retire(second);
    // Watches are kept per directory: two documents in /x give one watch and one unwatch, not a
    // pair for each file.
    EXPECT_EQ(mock.snapshot(), (std::vector<std::string>{"watch /x", "unwatch /x"}));
    EXPECT_TRUE(store.read()->is_empty());
}

TEST(DocumentsFileMonitor, ClosedMonitorChannelIsLoggedAndTheStoreGoesOn) {
    testing::LogCapture capture;
    MockMonitor mock;
    const WrappedDocumentsArc store = documents_factory::create(EngineOptions{}, mock.start());
    // Giving up the mock's event end is what leads the monitor thread to finish and its command
    // channel to close.
    mock.events.reset();
    const std::string unavailable = "Monitor unavailable (monitor channel closed)";
    // The thread ends on its own time; until then a command may still be answered.
    ASSERT_TRUE(testing::eventually([&] {
        capture.clear();
        const std::uint64_t id = store.write()->add(stored("p", file_source("/probe/p.nivra")));
        store.remove(id);
        return capture.contains(DocumentsFileMonitor::log_target,
                                "Monitor operation failed for /probe/p.nivra - " + unavailable);
    }));
    capture.clear();

    // The probes took and gave back their ids, so getting 0 here shows that a freed id is handed
    // out again. The lone 0xff byte is not valid UTF-8, and the log shows it as the three-byte
    // replacement character U+FFFD.
    const std::uint64_t id = store.write()->add(stored("a", file_source("/docs/a\xff.nivra")));
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(store.read()->len(), 1u);
    store.write()->retire(id);
    EXPECT_TRUE(store.read()->is_empty());
    // The comparison is exact: one line for the failed watch, one for the failed unwatch, and the
    // store calls themselves still succeed.
    EXPECT_EQ(capture.messages(DocumentsFileMonitor::log_target),
              (std::vector<std::string>{
                  "Monitor operation failed for /docs/a\xEF\xBF\xBD.nivra - " + unavailable,
                  "Unmonitor operation failed for /docs/a\xEF\xBF\xBD.nivra - " + unavailable}));
}

TEST(DocumentsMeterAndTrace, OneGetGivesOneTimingAndOneTracePair) {
    testing::LogCapture capture;
    EngineOptions options;
    options.metrics = metrics::create_shared();
    options.trace = true;
    const WrappedDocumentsArc store = documents_factory::create(options, std::nullopt);
    const std::uint64_t id = store.write()->add(stored("a"));
    // The add above was timed and traced too, so both records are emptied to leave only what the
    // single get produces.
    capture.clear();
    options.metrics->lock_ignoring_poison()->clear();

    EXPECT_TRUE(store.get(id).has_value());
    EXPECT_EQ(layer_test::stopped_timings(options.metrics),
              std::vector<std::string>{"documents.get"});
    // The duration differs from run to run, so the compared text stops right after "duration=".
    EXPECT_EQ(
        layer_test::trace_lines(capture),
        (std::vector<std::string>{"b    >>  documents.get", "b    <<  documents.get duration="}));
}

TEST(DocumentsMeterAndTrace, EveryOperationHasItsName) {
    testing::LogCapture capture;
    EngineOptions options;
    options.metrics = metrics::create_shared();
    options.trace = true;
    const WrappedDocumentsArc store = documents_factory::create(options, std::nullopt);
    {
        // One guard serves the whole block, so the calls go straight to the outermost layer
        // without taking the store lock again each time. The order here must match the operations
        // list below.
        const auto documents = store.write();
        const std::uint64_t id = documents->add(stored("a"));
        documents->document_source(id);
        documents->documents();
        documents->document_summaries();
        documents->find_id_by_source(Source());
        documents->get(id);
        documents->get_wrapped(id);
        documents->ids();
        documents->is_empty();
        documents->len();
        documents->update(id, stored("b"));
        // This stack has no notifier, so the null listener is only there to make the call and get
        // its name recorded.
        documents->register_change_listener(nullptr);
        documents->retire(id);
        // The document is already gone after retire, so this also shows that an operation with
        // nothing to do is still timed and traced.
        documents->remove(id);
    }
    const std::vector<std::string> operations = {"add",
                                                 "document_source",
                                                 "documents",
                                                 "document_summaries",
                                                 "find_id_by_source",
                                                 "get",
                                                 "get_wrapped",
                                                 "ids",
                                                 "is_empty",
                                                 "len",
                                                 "update",
                                                 "register_change_listener",
                                                 "retire",
                                                 "remove"};
    std::vector<std::string> timings;
    std::vector<std::string> lines;
    // Each of the 14 operations gives one timing and two trace lines, so 28 lines in all. An exact
    // match also means that no operation shows up a second time through another one it might use
    // inside.
    for (const auto& operation : operations) {
        timings.push_back("documents." + operation);
        lines.push_back("b    >>  documents." + operation);
        lines.push_back("b    <<  documents." + operation + " duration=");
    }
    EXPECT_EQ(layer_test::stopped_timings(options.metrics), timings);
    EXPECT_EQ(layer_test::trace_lines(capture), lines);
}

}  // namespace
}  // namespace nivra
