/*
 * Checks the layers that wrap a parser and the promises that the text and markup parsers share.
 * The metering and tracing wrappers around TextParser must return the same content as a bare
 * TextParser while they record timings or log lines on the side. The interface tests then run both
 * parsers through the common base class, where the string and character entry points must agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/parser/parser_meter.h"
#include "parser_nivra/parser/parser_trace.h"
#include "parser_nivra/text/text_parser.h"
#include "shared/components/metrics/metrics.h"
#include "testing/content/print.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

// parser.parse_str is expected twice: timings are kept per call and in call order, not merged by
// name.
TEST(MeteredParser, RecordsOneTimingPerCall) {
    const SharedMetrics metrics = metrics::create_shared();
    const MeteredParser parser(std::make_unique<TextParser>(), metrics);

    const ParsedContent first = parser.parse_str("a\nb");
    const ParsedContent second = parser.parse_chars(CharSource::from_str("a\nb"));
    parser.parse_str("c");

    EXPECT_EQ(
        layer_test::stopped_timings(metrics),
        (std::vector<std::string>{"parser.parse_str", "parser.parse_chars", "parser.parse_str"}));
    EXPECT_EQ(first, TextParser().parse_str("a\nb"));
    EXPECT_EQ(second, first);
}

// The exception unwinds through the guard while the registry is held; a parser built on that
// registry afterwards must still return its result.
TEST(MeteredParser, PoisonedRegistryStillParses) {
    const SharedMetrics metrics = metrics::create_shared();
    try {
        auto guard = metrics->lock();
        throw std::runtime_error("fails while holding the registry");
    } catch (const std::runtime_error&) {
    }
    const MeteredParser parser(std::make_unique<TextParser>(), metrics);
    EXPECT_EQ(parser.parse_str("a"), TextParser().parse_str("a"));
}

// chars selects parse_chars over parse_str; prefixes holds the start of the entry line, then that
// of the exit line.
struct TraceCase {
    const char* name;
    bool chars;
    std::vector<std::string> prefixes;
};

TEST(TracedParser, WritesEntryAndExitLines) {
    const TracedParser parser(std::make_unique<TextParser>());
    const TraceCase cases[] = {
        {"parse_str", false, {"b    >>  parser.parse_str", "b    <<  parser.parse_str duration="}},
        {"parse_chars",
         true,
         {"b    >>  parser.parse_chars", "b    <<  parser.parse_chars duration="}},
    };
    for (const TraceCase& c : cases) {
        // A new capture for each case keeps the count at exactly two lines.
        testing::LogCapture capture;
        const ParsedContent content =
            c.chars ? parser.parse_chars(CharSource::from_str("x")) : parser.parse_str("x");
        EXPECT_EQ(content, TextParser().parse_str("x")) << c.name;

        const std::vector<std::string> lines = capture.messages("trace");
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[0], c.prefixes[0]) << c.name;
        EXPECT_TRUE(lines[1].starts_with(c.prefixes[1])) << lines[1];
        // The exit prefix ends in duration=, so a longer line shows that a value follows it.
        EXPECT_GT(lines[1].size(), c.prefixes[1].size()) << lines[1];
    }
}

// With the capture at debug level no trace line may appear, and the parsed content must stay the
// same.
TEST(TracedParser, BelowTraceLevelWritesNothing) {
    testing::LogCapture capture(logging::Level::debug);
    const TracedParser parser(std::make_unique<TextParser>());
    EXPECT_EQ(parser.parse_str("x\ny"), TextParser().parse_str("x\ny"));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{});
}

// What every parser promises through the interface, for the markup and plain-text cores.
struct CoreCase {
    const char* name;
    std::shared_ptr<const Parser> parser;
};

// Built once, on first use, and shared by the tests below, so a parser that kept state would carry
// it from one test to the next.
const std::vector<CoreCase>& cores() {
    static const std::vector<CoreCase> all = {
        {"text", std::make_shared<TextParser>()},
        {"markup", std::make_shared<NivraParser>(false, CommentMode::HidePrivate)},
    };
    return all;
}

TEST(ParserInterface, ParseStrAndParseCharsAgree) {
    const std::string texts[] = {"", "# A\ntext\n## B", "<metadata>title: T<>\n# H\n<Foo a>x<>",
                                 "a<<private>>secret\nmore<<>>b\n", "\xFF\xE2\x82\n\xF0"};
    for (const CoreCase& core : cores()) {
        for (const std::string& text : texts) {
            EXPECT_EQ(core.parser->parse_str(text),
                      core.parser->parse_chars(CharSource::from_str(text)))
                << core.name << ": " << text;
        }
    }
}

// Absent means nullopt here; an empty list of errors would fail.
TEST(ParserInterface, WithoutErrorsTheErrorsAreAbsent) {
    for (const CoreCase& core : cores()) {
        EXPECT_EQ(core.parser->parse_str("# A\n<b>bold<> text\n").errors, std::nullopt)
            << core.name;
    }
}

// The middle document has metadata and two headings, and its <Foo> is an error in markup, so
// leftover state would make second differ from fresh. The inequality shows that the two inputs do
// give different results.
TEST(ParserInterface, TwoParsesShareNothing) {
    for (const CoreCase& core : cores()) {
        const ParsedContent fresh = core.parser->parse_str("# C\nz");
        const ParsedContent first =
            core.parser->parse_str("<metadata>title: T<>\n# A\n<Foo>\n# B\nx");
        const ParsedContent second = core.parser->parse_str("# C\nz");
        EXPECT_EQ(second, fresh) << core.name;
        EXPECT_NE(first, second) << core.name;
    }
}

}  // namespace
}  // namespace nivra
