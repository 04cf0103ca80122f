/*
 * Checks that the factories wrap the core objects in the layers the options ask for, and that
 * calls travel through them. With everything on, a call enters the trace layer, then the meter,
 * then the core or the wrapped listener, and returns the same way. The layers are identified by
 * their types, and their effect is read back from the shared metrics and the captured log. The log
 * capture is set up before the calls whose lines it is to collect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document_manager/modules/document_reader/document_reader_core.h"
#include "document_manager/modules/document_reader/document_reader_factory.h"
#include "document_manager/modules/document_reader/document_reader_meter.h"
#include "document_manager/modules/document_reader/document_reader_trace.h"
#include "document_manager/modules/documents_change_listener/change_listener_factory.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener_meter.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener_trace.h"
#include "store_test_support.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

// The layer types of a reader from the outermost in.
std::vector<std::string> reader_layers(const DocumentReader& reader) {
    // The template arguments have to be listed from the outside in, to match the order in which a
    // stack names its layers.
    return layer_test::layer_names<DocumentReaderTrace, DocumentReaderMeter, DocumentReaderCore>(
        reader);
}

// A null metrics pointer is what switches timing off; there is no separate flag for it.
EngineOptions options_with(bool metrics, bool trace) {
    EngineOptions options;
    options.metrics = metrics ? metrics::create_shared() : nullptr;
    options.trace = trace;
    return options;
}

TEST(DocumentReaderFactory, StacksTheLayersTheOptionsAskFor) {
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        const EngineOptions options = options_with(stack.metrics, stack.trace);
        // Both ways of creating a reader must give the same stack for the same options; they
        // differ just in the kind of ownership they return.
        EXPECT_EQ(reader_layers(*document_reader_factory::create(options)), stack.layers)
            << stack.name;
        EXPECT_EQ(reader_layers(*document_reader_factory::create_shared(options)), stack.layers)
            << stack.name;
    }
}

TEST(DocumentReaderFactory, FailedRetrieveIsStillTimedAndTraced) {
    testing::LogCapture capture;
    testing::TempDir dir;
    const EngineOptions options = options_with(true, true);
    const auto reader = document_reader_factory::create(options);
    // The failure starts in the source reader and passes up through both sets of layers, so each
    // layer has to close its timing and trace on the error path as well.
    const auto retrieved = reader->retrieve(store_test::file_source(dir.file("missing.nivra")));
    ASSERT_FALSE(retrieved);
    EXPECT_EQ(retrieved.error(), SourceError::not_found());
    // The same options reach the inner source reader, so it is timed too. The outer call is listed
    // first although it ends last, which means the order is that of starting.
    EXPECT_EQ(layer_test::stopped_timings(options.metrics),
              (std::vector<std::string>{"document_reader.retrieve", "source_reader.read"}));
    // The lines nest: the source reader's begin and end both lie within those of the document
    // reader. Durations vary from run to run, so the expected lines stop at the equals sign.
    EXPECT_EQ(layer_test::trace_lines(capture), (std::vector<std::string>{
                                                    "b    >>  document_reader.retrieve",
                                                    "b    >>  source_reader.read",
                                                    "b    <<  source_reader.read duration=",
                                                    "b    <<  document_reader.retrieve duration=",
                                                }));
}

TEST(DocumentReaderFactory, EveryOperationHasItsName) {
    testing::LogCapture capture;
    const EngineOptions options = options_with(true, true);
    const auto reader = document_reader_factory::create(options);
    reader->new_document();
    reader->retrieve_from_text(store_test::file_source("/x/a.txt"), "text");
    const auto timings = layer_test::stopped_timings(options.metrics);
    // Searched by name rather than compared as a full list, because parsing and indexing leave
    // timings of their own in the same metrics.
    for (const char* name :
         {"document_reader.new_document", "document_reader.retrieve_from_text"}) {
        EXPECT_NE(std::find(timings.begin(), timings.end(), name), timings.end()) << name;
    }
    const auto lines = layer_test::trace_lines(capture);
    // The first line opens the first call and the last line closes the second, with whatever the
    // inner parts trace lying between them.
    EXPECT_EQ(lines.front(), "b    >>  document_reader.new_document");
    EXPECT_EQ(lines.back(), "b    <<  document_reader.retrieve_from_text duration=");
}

TEST(ChangeListenerFactory, DecoratesAsTheOptionsAsk) {
    // Shared with the listeners, so the test can still read the log after a listener has been
    // moved away.
    auto log = std::make_shared<store_test::ChangeLog>();
    {
        // The raw pointer is taken before the move and serves just to compare addresses. With
        // default options decorate must hand back the very same object, with no wrapper around it.
        auto listener = std::make_unique<store_test::RecordingChangeListener>(log, "L");
        const DocumentsChangeListener* bare = listener.get();
        EXPECT_EQ(change_listener_factory::decorate(EngineOptions{}, std::move(listener)).get(),
                  bare);
    }

    testing::LogCapture capture;
    const EngineOptions options = options_with(true, true);
    auto listener = std::make_unique<store_test::RecordingChangeListener>(log, "L");
    const DocumentsChangeListener* bare = listener.get();
    const auto decorated = change_listener_factory::decorate(options, std::move(listener));
    // Peels the layers one at a time: trace outside, meter inside it, then the original listener.
    // The null checks are fatal because each following step dereferences the pointer.
    const auto* trace = dynamic_cast<const DocumentsChangeListenerTrace*>(decorated.get());
    ASSERT_NE(trace, nullptr);
    const auto* meter = dynamic_cast<const DocumentsChangeListenerMeter*>(&trace->inner());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(&meter->inner(), bare);

    // A single change goes through both layers and must reach the listener exactly once with its
    // id intact: "L" is the label given above and 7 the id.
    decorated->on_change(7);
    EXPECT_EQ(log->snapshot(), std::vector<std::string>{"L 7"});
    EXPECT_EQ(layer_test::stopped_timings(options.metrics),
              std::vector<std::string>{"documents_change_listener.on_change"});
    EXPECT_EQ(layer_test::trace_lines(capture),
              (std::vector<std::string>{"b    >>  documents_change_listener.on_change",
                                        "b    <<  documents_change_listener.on_change duration="}));
}

}  // namespace
}  // namespace nivra
