#include "document_manager/modules/document_reader/source_reader_factory.h"

#include <gtest/gtest.h>

#include "document_manager/modules/document_reader/source_reader_core.h"
#include "document_manager/modules/document_reader/source_reader_meter.h"
#include "document_manager/modules/document_reader/source_reader_trace.h"
#include "testing/layers.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using Lines = std::vector<std::string>;

// A failing read passes through every layer unchanged and is still timed and traced.
TEST(SourceReaderFactory, StacksTheLayersTheOptionsAskFor) {
    const testing::TempDir dir;
    const Source missing = source::File{dir.file("missing.txt")};
    const Lines traced{"b    >>  source_reader.read", "b    <<  source_reader.read duration="};
    struct Case {
        const char* name;
        bool metrics;
        bool trace;
        Lines layers;
        Lines timings;
        Lines trace_lines;
    };
    const Case cases[] = {
        {"bare core", false, false, {"core"}, {}, {}},
        {"timing only", true, false, {"meter", "core"}, {"source_reader.read"}, {}},
        {"trace only", false, true, {"trace", "core"}, {}, traced},
        {"both", true, true, {"trace", "meter", "core"}, {"source_reader.read"}, traced},
    };
    for (const Case& c : cases) {
        EngineOptions options;
        options.trace = c.trace;
        options.debug = true;
        if (c.metrics) {
            options.metrics = metrics::create_shared();
        }
        const testing::LogCapture capture;
        const auto reader = source_reader_factory::create(options);
        EXPECT_EQ(reader->read(missing), std::unexpected(SourceError::not_found())) << c.name;

        EXPECT_EQ((layer_test::layer_names<SourceReaderTrace, SourceReaderMeter, SourceReaderCore>(
                      *reader)),
                  c.layers)
            << c.name;
        EXPECT_EQ(layer_test::stopped_timings(options.metrics), c.timings) << c.name;
        EXPECT_EQ(layer_test::trace_lines(capture), c.trace_lines) << c.name;
    }
}

}  // namespace
}  // namespace nivra
