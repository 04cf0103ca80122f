#include "indexer/indexer_factory.h"

#include <gtest/gtest.h>

#include "indexer/indexer_core.h"
#include "indexer/indexer_meter.h"
#include "indexer/indexer_trace.h"
#include "indexer_test_support.h"
#include "layer_test_support.h"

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
        Lines timings;
        Lines trace_lines;
    };
    const Case cases[] = {
        {"bare core", false, false, {}, {}},
        {"timing only", true, false, {"indexer.index_document"}, {}},
        {"trace only",
         false,
         true,
         {},
         {"b    >>  indexer.index_document", "b    <<  indexer.index_document duration="}},
        {"both",
         true,
         true,
         {"indexer.index_document"},
         {"b    >>  indexer.index_document", "b    <<  indexer.index_document duration="}},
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

        const Indexer* layer = indexer.get();
        if (c.trace) {
            const auto* trace = dynamic_cast<const IndexerTrace*>(layer);
            ASSERT_NE(trace, nullptr) << c.name;
            layer = &trace->inner();
        }
        if (c.metrics) {
            const auto* meter = dynamic_cast<const IndexerMeter*>(layer);
            ASSERT_NE(meter, nullptr) << c.name;
            layer = &meter->inner();
            EXPECT_EQ(layer_test::stopped_timings(options.metrics), c.timings) << c.name;
        }
        const auto* core = dynamic_cast<const IndexerCore*>(layer);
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
