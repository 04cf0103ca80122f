#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "markdown_test_support.h"
#include "parser_markdown/parser.h"
#include "parser_nivra/parser/parser_meter.h"
#include "parser_nivra/parser/parser_trace.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

// The layers from the outermost in, ending with the core.
std::vector<std::string> chain(const Parser& parser) {
    std::vector<std::string> layers;
    const Parser* current = &parser;
    for (;;) {
        if (const auto* traced = dynamic_cast<const TracedParser*>(current)) {
            layers.push_back("trace");
            current = &traced->inner();
        } else if (const auto* metered = dynamic_cast<const MeteredParser*>(current)) {
            layers.push_back("meter");
            current = &metered->inner();
        } else {
            layers.push_back(dynamic_cast<const MarkdownParser*>(current) ? "markdown" : "unknown");
            return layers;
        }
    }
}

TEST(MarkdownConstruction, LayersFollowTheOptions) {
    struct Case {
        bool metrics;
        bool trace;
        std::vector<std::string> layers;
    };
    const Case cases[] = {
        {false, false, {"markdown"}},
        {true, false, {"meter", "markdown"}},
        {false, true, {"trace", "markdown"}},
        {true, true, {"trace", "meter", "markdown"}},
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
