/*
 * Checks that the indexer factory wraps the core in the layers the options ask for, and that the
 * wrapping leaves the result unchanged. For each stack it builds an indexer, indexes one document,
 * and then compares the keys, the layer types, the timings and the trace lines with what the stack
 * description expects. A second test does the same for given default settings.
 */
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
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        EngineOptions options;
        options.trace = stack.trace;
        if (stack.metrics) {
            options.metrics = metrics::create_shared();
        }
        // The capture starts before the indexer exists and ends with the iteration, so each stack
        // is compared with its own lines.
        const testing::LogCapture capture;
        const auto indexer = indexer_factory::create(options);
        EXPECT_EQ(test_docs::keys_of(indexer->index_document(doc)), expected) << stack.name;

        // The extra parentheses keep the commas of the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((layer_test::layer_names<IndexerTrace, IndexerMeter, IndexerCore>(*indexer)),
                  stack.layers)
            << stack.name;
        EXPECT_EQ(layer_test::stopped_timings(options.metrics),
                  stack.timings("indexer.index_document"))
            << stack.name;
        const auto* core = dynamic_cast<const IndexerCore*>(
            &layer_test::innermost<IndexerTrace, IndexerMeter>(*indexer));
        ASSERT_NE(core, nullptr) << stack.name;
        EXPECT_EQ(core->depth(), IndexTo::SubWord) << stack.name;
        EXPECT_EQ(core->scope(), IndexScope::All) << stack.name;
        EXPECT_EQ(layer_test::trace_lines(capture), stack.trace_lines("indexer.index_document"))
            << stack.name;
    }
}

TEST(IndexerFactory, CreateWithTakesTheDocumentDefaults) {
    EngineOptions options;
    options.metrics = metrics::create_shared();
    // Scope comes before depth, the reverse of the IndexerCore constructor.
    const auto indexer = indexer_factory::create_with(options, IndexScope::Titles, IndexTo::Word);
    EXPECT_EQ(indexer->index(), WordIndex{});
    EXPECT_EQ(layer_test::stopped_timings(options.metrics), Lines{"indexer.index"});
    // With metrics alone the outermost layer has to be the meter; the reference cast throws
    // std::bad_cast if it is not.
    const auto* core =
        dynamic_cast<const IndexerCore*>(&dynamic_cast<const IndexerMeter&>(*indexer).inner());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->depth(), IndexTo::Word);
    EXPECT_EQ(core->scope(), IndexScope::Titles);
}

}  // namespace
}  // namespace nivra
