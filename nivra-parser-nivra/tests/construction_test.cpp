/*
 * Creates parsers from options and looks at what wraps them. One helper peels the layers off by
 * type to name them, and the tests compare that chain with the expected stacks for both cores. The
 * others parse a short text and read the metrics and captured log lines, or unwrap the markup core
 * to see that its settings arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/parser/parser_meter.h"
#include "parser_nivra/parser/parser_options.h"
#include "parser_nivra/parser/parser_trace.h"
#include "parser_nivra/text/text_parser.h"
#include "testing/content/print.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

// The layers from the outermost in, ending with the core's name.
std::vector<std::string> chain(const Parser& parser) {
    // Each wrapper puts its own name in front of the chain of the parser inside it, and the
    // recursion ends at a core. A trace layer around a meter layer around a TextParser gives
    // "trace", "meter", "text".
    if (const auto* traced = dynamic_cast<const TracedParser*>(&parser)) {
        std::vector<std::string> rest = chain(traced->inner());
        rest.insert(rest.begin(), "trace");
        return rest;
    }
    if (const auto* metered = dynamic_cast<const MeteredParser*>(&parser)) {
        std::vector<std::string> rest = chain(metered->inner());
        rest.insert(rest.begin(), "meter");
        return rest;
    }
    if (dynamic_cast<const TextParser*>(&parser) != nullptr) {
        return {"text"};
    }
    if (dynamic_cast<const NivraParser*>(&parser) != nullptr) {
        return {"markup"};
    }
    // A parser of another type ends the chain with a name that matches no expected core, so the
    // comparison fails with a readable list.
    return {"unknown"};
}

struct Constructor {
    const char* core;
    std::function<std::unique_ptr<Parser>(const ParserOptions&)> create;
};

TEST(ParserConstruction, LayersFollowTheOptions) {
    const Constructor constructors[] = {
        {"text", [](const ParserOptions& options) { return TextParser::create(options); }},
        {"markup", [](const ParserOptions& options) { return NivraParser::create(options); }},
    };
    for (const Constructor& constructor : constructors) {
        for (const layer_test::Stack& stack : layer_test::stacks()) {
            ParserOptions options;
            // A null pointer stands for metrics switched off; otherwise each stack gets its own
            // store.
            options.metrics = stack.metrics ? metrics::create_shared() : nullptr;
            options.trace = stack.trace;
            // The chain names the core by its kind.
            std::vector<std::string> expected = stack.layers;
            // Overwrites the last name, so the listed layers must not be empty.
            expected.back() = constructor.core;
            // The created parser is a temporary that lives until the end of this statement, which
            // is enough because the chain holds copies of the names.
            EXPECT_EQ(chain(*constructor.create(options)), expected)
                << constructor.core << " " << stack.name;
        }
    }
}

TEST(ParserConstruction, BothLayersTimeAndTraceEachParse) {
    ParserOptions options;
    options.metrics = metrics::create_shared();
    options.trace = true;
    const std::unique_ptr<Parser> parser = TextParser::create(options);

    // The capture opens after the parser is created, so the lines it holds come from parsing.
    testing::LogCapture capture;
    const ParsedContent content = parser->parse_str("a\nb");

    // The layers must not change the result. The bare parser used for comparison also runs while
    // the capture is open, yet the counts below still allow one metrics entry and two trace lines.
    EXPECT_EQ(content, TextParser().parse_str("a\nb"));
    auto guard = options.metrics->lock();
    ASSERT_EQ((*guard)->entries().size(), 1u);
    EXPECT_EQ((*guard)->entries()[0].name, "parser.parse_str");
    const std::vector<std::string> lines = capture.messages("trace");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b    >>  parser.parse_str");
    // The duration differs from run to run, so the line is checked up to the equals sign.
    EXPECT_TRUE(lines[1].starts_with("b    <<  parser.parse_str duration=")) << lines[1];
}

TEST(ParserConstruction, MarkupCoreTakesTraceAndCommentModeFromTheOptions) {
    const CommentMode modes[] = {CommentMode::Keep, CommentMode::Strip, CommentMode::HideMarked,
                                 CommentMode::HidePrivate};
    for (const CommentMode mode : modes) {
        for (const bool trace : {false, true}) {
            ParserOptions options;
            options.trace = trace;
            options.comment_mode = mode;
            const std::unique_ptr<Parser> parser = NivraParser::create(options);
            const Parser* core = parser.get();
            // Peels off at most one layer. Anything else still around the core would make the cast
            // below give null and stop the test.
            if (const auto* traced = dynamic_cast<const TracedParser*>(core)) {
                core = &traced->inner();
            }
            const auto* markup = dynamic_cast<const NivraParser*>(core);
            ASSERT_NE(markup, nullptr);
            // The core keeps the trace flag itself, apart from the layer around it, so both
            // settings are read from the core in all eight combinations.
            EXPECT_EQ(markup->trace(), trace);
            EXPECT_EQ(markup->comment_mode(), mode);
        }
    }
}

TEST(ParserConstruction, TracedMarkupParserAlsoTracesItsCollector) {
    ParserOptions options;
    options.trace = true;
    const std::unique_ptr<Parser> parser = NivraParser::create(options);

    testing::LogCapture capture;
    parser->parse_str("a");

    const std::vector<std::string> lines = capture.messages("trace");
    // Four lines are the least that fits: the parser's entry and exit, and one such pair from the
    // collector between them.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "b    >>  parser.parse_str");
    EXPECT_TRUE(lines.back().starts_with("b    <<  parser.parse_str duration=")) << lines.back();
    // The collector's lines are searched for, not placed by index, so other collector operations
    // may be traced around this one.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "b    >>  collector.add_text"), lines.end());
}

}  // namespace
}  // namespace nivra
