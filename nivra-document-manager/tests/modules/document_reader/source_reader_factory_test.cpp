/*
 * Creates a source reader for each combination of metrics and trace, and checks its layers, its
 * timings and its trace lines after one read. The read targets a missing file, so the error has to
 * come through the whole stack.
 */
#include "document_manager/modules/document_reader/source_reader_factory.h"

#include <gtest/gtest.h>

#include "document_manager/modules/document_reader/source_reader_core.h"
#include "document_manager/modules/document_reader/source_reader_meter.h"
#include "document_manager/modules/document_reader/source_reader_trace.h"
#include "testing/layers.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

// A failing read passes through every layer unchanged and is still timed and traced.
TEST(SourceReaderFactory, StacksTheLayersTheOptionsAskFor) {
    const testing::TempDir dir;
    const Source missing = source::File{dir.file("missing.txt")};
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        EngineOptions options;
        options.trace = stack.trace;
        // Debug is on in each round, yet the expected layers depend on metrics and trace alone, so
        // it must not add one.
        options.debug = true;
        if (stack.metrics) {
            options.metrics = metrics::create_shared();
        }
        // A fresh capture and fresh metrics for each round keep the records of one stack out of
        // the next. The capture must exist before the read.
        const testing::LogCapture capture;
        const auto reader = source_reader_factory::create(options);
        EXPECT_EQ(reader->read(missing), std::unexpected(SourceError::not_found())) << stack.name;

        EXPECT_EQ((layer_test::layer_names<SourceReaderTrace, SourceReaderMeter, SourceReaderCore>(
                      *reader)),
                  stack.layers)
            << stack.name;
        // Also runs with null metrics, where the stack supplies the matching expectation.
        EXPECT_EQ(layer_test::stopped_timings(options.metrics), stack.timings("source_reader.read"))
            << stack.name;
        EXPECT_EQ(layer_test::trace_lines(capture), stack.trace_lines("source_reader.read"))
            << stack.name;
    }
}

}  // namespace
}  // namespace nivra
