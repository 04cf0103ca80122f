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
    struct Case {
        bool metrics;
        bool trace;
        std::vector<std::string> layers;
    };
    const Case cases[] = {
        {false, false, {"core"}},
        {true, false, {"meter", "core"}},
        {false, true, {"trace", "core"}},
        {true, true, {"trace", "meter", "core"}},
    };
    for (const Case& c : cases) {
        ParserOptions options;
        options.metrics = c.metrics ? metrics::create_shared() : nullptr;
        options.trace = c.trace;
        EXPECT_EQ(chain(*MarkdownParser::create(options)), c.layers);
    }
}

TEST(MarkdownConstruction, PlainParserNeverTimesOrTraces) {
    testing::LogCapture capture;
    const std::unique_ptr<Parser> parser = MarkdownParser::new_plain();
    ASSERT_NE(dynamic_cast<const MarkdownParser*>(parser.get()), nullptr);

    const ParsedContent content = parser->parse_str("# T");
    EXPECT_EQ(content, MarkdownParser::convert("# T"));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace nivra
