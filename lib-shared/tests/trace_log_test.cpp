/*
 * Checks the functions that write trace lines on entering and leaving a call. A table wraps these
 * writers in one common shape, so the same loops can test their exact text and their silence when
 * the trace level is off. The log is captured in memory, with timers of known length supplying the
 * durations. Two further tests cover empty names and a timer that is still running.
 */
#include "shared/components/trace/trace_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "testing/log_capture.h"

namespace nivra {
namespace {

using namespace std::chrono_literals;
using logging::Level;
using testing::LogCapture;

// One writer with the text expected around "owner.name". The function type has room for a timer,
// which writers without a duration ignore.
struct WriterCase {
    const char* name;
    std::function<void(std::string_view, std::string_view, const Timer&)> write;
    std::string prefix;
    std::string tail;
};

// The lambdas bring functions with different parameters into one signature. A new writer added
// here is covered by both loops below. The tail of the plain inner exit is a single space, left
// where a duration would follow.
std::vector<WriterCase> writers() {
    return {
        {"enter", [](auto o, auto p, const Timer&) { trace_log::enter(o, p); }, "b   >>>> ", ""},
        {"exit", [](auto o, auto p, const Timer& t) { trace_log::exit(o, p, t); }, "b   <<<< ",
         " duration=3 ms  215 \u03bcs"},
        {"enter_inner", [](auto o, auto p, const Timer&) { trace_log::enter_inner(o, p); },
         "b    >>  ", ""},
        {"exit_inner", [](auto o, auto p, const Timer& t) { trace_log::exit_inner(o, p, t); },
         "b    <<  ", " duration=3 ms  215 \u03bcs"},
        {"exit_inner_plain",
         [](auto o, auto p, const Timer&) { trace_log::exit_inner_plain(o, p); }, "b    <<  ", " "},
        {"enter_outer", [](auto o, auto p, const Timer&) { trace_log::enter_outer(o, p); },
         "b >>>>>> ", ""},
        {"exit_outer", [](auto o, auto p, const Timer&) { trace_log::exit_outer(o, p); },
         "b <<<<<< ", ""},
        {"params", [](auto o, auto p, const Timer&) { trace_log::params(o, p, "event=quit"); },
         "b        ", "  Params: event=quit"},
    };
}

// Both ends are fixed, so the duration in the text is exact, however long the test takes.
Timer stopped_after(std::chrono::nanoseconds duration) {
    const auto start = Timer::Clock::now();
    return Timer(start, start + duration);
}

TEST(TraceLog, EveryWriterWritesItsPrefixNameAndTail) {
    const auto timer = stopped_after(3'215'000ns);
    for (const auto& writer : writers()) {
        SCOPED_TRACE(writer.name);
        // A fresh capture in the loop body means the records hold only the line of the current
        // writer.
        LogCapture capture;
        writer.write("document", "document_search", timer);
        // The prefixes share a width of nine characters, so the names line up in the log whatever
        // the arrows look like.
        EXPECT_EQ(writer.prefix.size(), 9u);
        EXPECT_EQ(capture.records(),
                  (std::vector<testing::LogRecord>{
                      {"trace", Level::trace,
                       writer.prefix + "document.document_search" + writer.tail}}));
    }
}

// Empty names are not treated specially: the joining full stop remains, and so does the trailing
// space of the plain exit.
TEST(TraceLog, EmptyNamesLeaveTheFullStopAlone) {
    LogCapture capture;
    trace_log::enter("", "");
    trace_log::exit_inner_plain("", "");
    EXPECT_EQ(capture.messages("trace"), (std::vector<std::string>{"b   >>>> .", "b    <<  . "}));
}

TEST(TraceLog, NothingIsWrittenBelowTraceLevel) {
    const auto timer = stopped_after(1ms);
    // The capture accepts debug and above, so trace lines must not reach it.
    LogCapture capture(Level::debug);
    for (const auto& writer : writers()) {
        writer.write("document", "document_search", timer);
    }
    EXPECT_TRUE(capture.records().empty());
}

TEST(TraceLog, ExitOfARunningTimerMeasuresUpToTheLine) {
    LogCapture capture;
    // The timer has no end, so the duration is taken when the line is written.
    const Timer running(Timer::Clock::now() - 100s);
    trace_log::exit("app", "start", running);
    const auto messages = capture.messages("trace");
    ASSERT_EQ(messages.size(), 1u);
    // The pattern accepts 100 to 109 seconds, which leaves room for a slow machine without letting
    // a wrong unit pass.
    EXPECT_THAT(messages[0], ::testing::MatchesRegex("b   <<<< app\\.start duration=10[0-9] s  "
                                                     "[0-9][0-9][0-9] ms"));
}

}  // namespace
}  // namespace nivra
