#include "indexer/indexer_factory.h"

#include <gtest/gtest.h>

#include "indexer/indexer_core.h"
#include "indexer/indexer_meter.h"
#include "indexer/indexer_trace.h"
#include "indexer_test_support.h"
#include "testing/layers.h"

namespace nivra {
namespace {

using Lines = std::vector<std::string>;

TEST(IndexerFactory, StacksTheLayersTheOptionsAskFor) {
    const Document doc = test_docs::document({{.level = 1, .texts = {"foo.bar"}}});
    const test_docs::Keys expected{{"foo.bar", {0}}, {".bar", {0}}, {"bar", {0}}};

    struct Case {
        const char* name;
        bool metrics;
        bool trace;
        Lines layers;
        Lines timings;
        Lines trace_lines;
    };
    const Lines traced{"b    >>  indexer.index_document",
                       "b    <<  indexer.index_document duration="};
    const Case cases[] = {
        {"bare core", false, false, {"core"}, {}, {}},
        {"timing only", true, false, {"meter", "core"}, {"indexer.index_document"}, {}},
        {"trace only", false, true, {"trace", "core"}, {}, traced},
        {"both", true, true, {"trace", "meter", "core"}, {"indexer.index_document"}, traced},
    };
    for (const Case& c : cases) {
        EngineOptions options;
        options.trace = c.trace;
        if (c.metrics) {
            options.metrics = metrics::create_shared();
        }
        const testing::LogCapture capture;
        const auto indexer = indexer_factory::create(options);
        EXPECT_EQ(test_docs::keys_of(indexer->index_document(doc)), expected) << c.name;

        EXPECT_EQ((layer_test::layer_names<IndexerTrace, IndexerMeter, IndexerCore>(*indexer)),
                  c.layers)
            << c.name;
        EXPECT_EQ(layer_test::stopped_timings(options.metrics), c.timings) << c.name;
        const auto* core = dynamic_cast<const IndexerCore*>(
            &layer_test::innermost<IndexerTrace, IndexerMeter>(*indexer));
        ASSERT_NE(core, nullptr) << c.name;
        EXPECT_EQ(core->depth(), IndexTo::SubWord) << c.name;
        EXPECT_EQ(core->scope(), IndexScope::All) << c.name;
        EXPECT_EQ(layer_test::trace_lines(capture), c.trace_lines) << c.name;
    }
}

TEST(IndexerFactory, CreateWithTakesTheDocumentDefaults) {
    EngineOptions options;
    options.metrics = metrics::create_shared();
    const auto indexer = indexer_factory::create_with(options, IndexScope::Titles, IndexTo::Word);
    EXPECT_EQ(indexer->index(), WordIndex{});
    EXPECT_EQ(layer_test::stopped_timings(options.metrics), Lines{"indexer.index"});
    const auto* core =
        dynamic_cast<const IndexerCore*>(&dynamic_cast<const IndexerMeter&>(*indexer).inner());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->depth(), IndexTo::Word);
    EXPECT_EQ(core->scope(), IndexScope::Titles);
}

}  // namespace
}  // namespace nivra
