/*
 * Checks which wrappers surround a markdown parser and that the bare one stays silent. The first
 * test builds a parser for each stack that layer_test lists and compares the layer names,
 * outermost first. The second compares a plain parser's result with that of convert and expects an
 * empty log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parser_markdown/parser.h"
#include "parser_nivra/parser/parser_meter.h"
#include "parser_nivra/parser/parser_trace.h"
#include "testing/content/print.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

// The layers from the outermost in; "core" is the markdown parser.
std::vector<std::string> chain(const Parser& parser) {
    return layer_test::layer_names<TracedParser, MeteredParser, MarkdownParser>(parser);
}

TEST(MarkdownConstruction, LayersFollowTheOptions) {
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        ParserOptions options;
        options.metrics = stack.metrics ? metrics::create_shared() : nullptr;
        options.trace = stack.trace;
        EXPECT_EQ(chain(*MarkdownParser::create(options)), stack.layers) << stack.name;
    }
}

TEST(MarkdownConstruction, PlainParserNeverTimesOrTraces) {
    // Opened before the parser is made, so that messages logged during construction would be
    // caught too.
    testing::LogCapture capture;
    const std::unique_ptr<Parser> parser = MarkdownParser::new_plain();
    ASSERT_NE(dynamic_cast<const MarkdownParser*>(parser.get()), nullptr);

    const ParsedContent content = parser->parse_str("# T");
    EXPECT_EQ(content, MarkdownParser::convert("# T"));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace nivra
