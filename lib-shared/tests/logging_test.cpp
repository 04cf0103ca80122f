/*
 * Checks that log records reach LogCapture with target, level and formatted message, and that the
 * maximum level filters them. That level is global state, which a capture changes while it lives
 * and puts back afterwards.
 */
#include "shared/components/logging/logging.h"

#include <gtest/gtest.h>

#include "testing/log_capture.h"

namespace nivra {
namespace {

using logging::Level;
using testing::LogCapture;
using testing::LogRecord;

TEST(Logging, RecordsCarryTargetLevelAndMessage) {
    LogCapture capture;
    logging::warn("app::start", "value {}", 3);
    logging::trace("trace", "b   >>>> a.b");
    EXPECT_EQ(capture.records(), (std::vector<LogRecord>{{"app::start", Level::warn, "value 3"},
                                                         {"trace", Level::trace, "b   >>>> a.b"}}));
}

TEST(Logging, NothingAboveTheMaximumLevelIsWritten) {
    // Debug is more detailed than info, so the first record is dropped.
    LogCapture capture(Level::info);
    logging::debug("x", "hidden");
    logging::info("x", "shown");
    EXPECT_EQ(capture.messages("x"), std::vector<std::string>{"shown"});
}

TEST(Logging, CaptureRestoresTheLevel) {
    // Warn differs from the capture's own level, so a missing restore would show.
    logging::set_max_level(Level::warn);
    { LogCapture capture; }
    EXPECT_EQ(logging::max_level(), Level::warn);
    // Leaves logging off for whatever test runs next in this process.
    logging::set_max_level(Level::off);
}

}  // namespace
}  // namespace nivra
