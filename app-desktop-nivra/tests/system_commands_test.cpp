/*
 * Drives the page's system commands through a command fixture: log lines, trace lines, timings,
 * flags and version texts. A command goes in by name with JSON arguments, and the test then looks
 * at the answer, the captured log or the engine's metrics registry. The registry exists only when
 * the fixture is built with the metrics flag, and the commands must answer normally without it.
 * Two tests also call the metrics functions directly to set up or inspect timings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/system.h"
#include "command_fixture.h"
#include "testing/log_capture.h"

namespace nivra::controller::frontend::system {
namespace {

using nlohmann::json;
using testing::CommandFixture;
using testing::LogCapture;
using testing::LogRecord;

// Keeps the records of one target in the order they were logged, so a test can compare level and
// text without being disturbed by what other code logs.
std::vector<LogRecord> records_of(const LogCapture& log, std::string_view target) {
    std::vector<LogRecord> found;
    for (auto& record : log.records()) {
        if (record.target == target) {
            found.push_back(record);
        }
    }
    return found;
}

// These commands return nothing, which reaches the page as a successful answer holding JSON null.
void expect_null(const testing::PageAnswer& answer) {
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
}

// The page's text must arrive as sent, with no prefix added, and an empty message is still a
// record. The command's name alone decides the level.
TEST(SystemCommandsTest, PageMessagesAreWrittenUnchanged) {
    CommandFixture fixture;
    const LogCapture log;
    expect_null(fixture.invoke("log", json{{"message", "f page ready"}}));
    expect_null(fixture.invoke("log", json{{"message", ""}}));
    expect_null(fixture.invoke("log_warning", json{{"message", "slow"}}));
    expect_null(fixture.invoke("log_error", json{{"message", "broken: x"}}));
    const std::vector<LogRecord> expected = {
        {std::string(log_target), logging::Level::info, "f page ready"},
        {std::string(log_target), logging::Level::info, ""},
        {std::string(log_target), logging::Level::warn, "slow"},
        {std::string(log_target), logging::Level::error, "broken: x"},
    };
    EXPECT_EQ(records_of(log, log_target), expected);
}

// A trace line needs both conditions. The first block meets them, the second has the flag but a
// capture that stops at debug, and the third has the capture but not the flag. The command
// succeeds each time, so the page need not know whether tracing is on.
TEST(SystemCommandsTest, TraceLinesNeedTheFlagAndATraceLogger) {
    {
        CommandFixture fixture({.trace = true});
        const LogCapture log;
        expect_null(fixture.invoke("log_trace", json{{"message", "f   >>>> page.load"}}));
        EXPECT_EQ(records_of(log, "trace"),
                  (std::vector<LogRecord>{{"trace", logging::Level::trace, "f   >>>> page.load"}}));
    }
    {
        CommandFixture fixture({.trace = true});
        const LogCapture log(logging::Level::debug);
        expect_null(fixture.invoke("log_trace", json{{"message", "x"}}));
        EXPECT_TRUE(log.messages("trace").empty());
    }
    {
        CommandFixture fixture;
        const LogCapture log;
        expect_null(fixture.invoke("log_trace", json{{"message", "x"}}));
        EXPECT_TRUE(log.messages("trace").empty());
    }
}

// Without the metrics flag the registry pointer is null. The page may send its timings all the
// same, so each command has to accept that and answer null.
TEST(SystemCommandsTest, TimingCommandsWithoutRegistryDoNothing) {
    CommandFixture fixture;
    const LogCapture log;
    expect_null(fixture.invoke("log_metric", json{{"name", "ui.load"}, {"durationMs", 5}}));
    expect_null(fixture.invoke("stop_metric", json{{"name", "ui.load"}}));
    expect_null(fixture.invoke("log_and_clear_metrics", json::object()));
    EXPECT_EQ(fixture.engine().metrics_registry(), nullptr);
    EXPECT_TRUE(log.messages(metrics::log_target).empty());
}

TEST(SystemCommandsTest, SummaryOfAPageTiming) {
    CommandFixture fixture({.metrics = true});
    LogCapture log;
    expect_null(fixture.invoke("log_metric", json{{"name", "ui.load"}, {"durationMs", 1500}}));
    expect_null(
        fixture.invoke("log_metric", json{{"name", std::string(40, 'n')}, {"durationMs", 0}}));
    expect_null(fixture.invoke("log_and_clear_metrics", json::object()));
    // The name is padded to 34 characters (7 + 27) and the duration is right-aligned in 25 (14 +
    // 11 for "1 s  500 ms", 21 + 4 for "0 µs"). A name of 40 characters is not cut; it pushes its
    // duration to the right.
    const std::vector<LogRecord> expected = {
        {"metrics", logging::Level::info,
         "ui.load" + std::string(27, ' ') + std::string(14, ' ') + "1 s  500 ms"},
        {"metrics", logging::Level::info,
         std::string(40, 'n') + std::string(21, ' ') + "0 \u00b5s"},
    };
    EXPECT_EQ(records_of(log, "metrics"), expected);
    EXPECT_TRUE((*fixture.engine().metrics_registry()->lock())->entries().empty());

    // The first summary emptied the registry, so a second one has nothing to report and writes no
    // line at all.
    log.clear();
    expect_null(fixture.invoke("log_and_clear_metrics", json::object()));
    EXPECT_TRUE(log.messages("metrics").empty());
}

TEST(SystemCommandsTest, StopEndsTheLatestTimingOfTheName) {
    CommandFixture fixture({.metrics = true});
    const auto& registry = fixture.engine().metrics_registry();
    // Two timings of one name are left running, so that stopping by name has a choice to make.
    metrics::start(registry, "page.render");
    metrics::start(registry, "page.render");
    const LogCapture log;
    expect_null(fixture.invoke("stop_metric", json{{"name", "page.render"}}));
    expect_null(fixture.invoke("stop_metric", json{{"name", "never.started"}}));
    EXPECT_EQ(log.messages(log_target),
              (std::vector<std::string>{"back.system.stop_metric()", "back.system.stop_metric()"}));
    // The guard has to stay alive as long as the entries are used, since they are read by
    // reference. Entry 0 is still running and entry 1 has ended, so the later start was the one
    // stopped. The unknown name added no entry.
    const auto guard = registry->lock();
    const auto& entries = (*guard)->entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_FALSE(entries[0].timer.ended_at().has_value());
    EXPECT_TRUE(entries[1].timer.ended_at().has_value());
}

// A page reports a duration after the fact, so its start lies that far back in time. These values,
// 2^64 - 1 and 2^63 - 1 milliseconds, reach back beyond the clock's origin. The start must then be
// the origin itself and not a wrapped-around time.
TEST(SystemCommandsTest, DurationsPastTheClockOriginStartAtTheOrigin) {
    for (const std::uint64_t duration :
         {std::uint64_t{18446744073709551615ULL}, std::uint64_t{9223372036854775807ULL}}) {
        const auto registry = metrics::create_shared();
        log_metric(registry, "ui.far", duration);
        const auto guard = registry->lock();
        ASSERT_EQ((*guard)->entries().size(), 1U);
        const auto& timer = (*guard)->entries()[0].timer;
        EXPECT_EQ(timer.started_at(), Timer::Clock::time_point{});
        EXPECT_TRUE(timer.ended_at().has_value());
    }
    CommandFixture fixture({.metrics = true});
    // The largest unsigned 64-bit value must also pass through the JSON arguments of the command.
    expect_null(fixture.invoke("log_metric",
                               json{{"name", "ui.far"}, {"durationMs", 18446744073709551615ULL}}));
}

TEST(SystemCommandsTest, PoisonedRegistryIsLeftAlone) {
    CommandFixture fixture({.metrics = true});
    const auto& registry = fixture.engine().metrics_registry();
    metrics::start(registry, "a.b");
    try {
        const auto guard = registry->lock();
        // Throwing while the guard is alive releases the lock during unwinding, and that marks the
        // registry as poisoned. The summary below must then print nothing, although the timing
        // "a.b" is still in it, and the command must still succeed.
        throw std::runtime_error("holder failed");
    } catch (const std::runtime_error&) {
    }
    const LogCapture log;
    expect_null(fixture.invoke("log_and_clear_metrics", json::object()));
    EXPECT_TRUE(log.messages("metrics").empty());
}

TEST(SystemCommandsTest, FlagsAndVersionTexts) {
    CommandFixture fixture({.metrics = true});
    const auto settings = fixture.invoke("get_app_settings", json::object());
    EXPECT_TRUE(settings.ok);
    // The text is compared whole, so it also fixes the key order, which is alphabetical because
    // nlohmann::json sorts object keys.
    EXPECT_EQ(settings.value.dump(), R"({"debug":false,"metrics":true,"trace":false})");
    EXPECT_EQ(fixture.invoke("version", json::object()).value, "1.0.0-89");
    EXPECT_EQ(fixture.invoke("display_version", json::object()).value, "Nivra 1.0.0-89 beta");
}

}  // namespace
}  // namespace nivra::controller::frontend::system
