/*
 * Pins the exact texts of file events, monitor errors and start errors, each as a table of values
 * and expected strings. For events it also checks the key path, which keeps the raw bytes where
 * the text replaces them.
 */
#include <gtest/gtest.h>

#include <string>

#include "file_monitor/file_event.h"
#include "file_monitor/file_monitor_error.h"
#include "file_monitor/utils/path_text.h"

namespace nivra::file_monitor {
namespace {

TEST(FileMonitorDisplay, EventsShowTheirKindAndPaths) {
    struct Case {
        FileEvent event;
        std::string text;
        std::string key;
    };
    // A rename is keyed by its new name. In the last row the byte FF is not valid UTF-8: the text
    // shows the replacement character EF BF BD, while the key keeps the byte so that it still
    // names the same file.
    const Case cases[] = {
        {file_event::Modified{"/d/a.nivra"}, "modified /d/a.nivra", "/d/a.nivra"},
        {file_event::Created{"/d/a.nivra"}, "created /d/a.nivra", "/d/a.nivra"},
        {file_event::Removed{"/d/a.nivra"}, "removed /d/a.nivra", "/d/a.nivra"},
        {file_event::Renamed{"/d/a.tmp", "/d/a.nivra"}, "renamed /d/a.tmp -> /d/a.nivra",
         "/d/a.nivra"},
        {file_event::Modified{"/d/b\xff.nivra"}, "modified /d/b\xEF\xBF\xBD.nivra",
         "/d/b\xff.nivra"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.event.to_string(), c.text);
        // The text is streamed to show which row failed.
        EXPECT_EQ(c.event.key_path(), c.key) << c.text;
    }
}

TEST(FileMonitorDisplay, ErrorsHaveFixedTexts) {
    struct Case {
        FileMonitorError error;
        std::string text;
    };
    // The Io row shows that the inner "boom" stays out of the text, whereas Other prints its
    // message in full. In the PathNotFound row a cut-off UTF-8 sequence, C3 alone, becomes one
    // replacement character.
    const Case cases[] = {
        {monitor_error::Io{IoError::of(IoErrorKind::other, "boom")}, "I/O error"},
        {monitor_error::WatchNotFound{"/d"}, "path was not being watched: /d"},
        {monitor_error::ParentNotFound{"/"}, "parent path not found: /"},
        {monitor_error::PathNotFound{"/x\xc3"}, "path not found or inaccessible: /x\xEF\xBF\xBD"},
        {monitor_error::PermissionDenied{"/root"}, "permission denied: /root"},
        {monitor_error::WatchLimitReached{}, "OS watch limit reached"},
        {monitor_error::Other{"inotify: queue"}, "Other: inotify: queue"},
        {monitor_error::MonitorUnavailable{}, "Monitor unavailable (monitor channel closed)"},
        {monitor_error::ResponseUnavailable{},
         "Monitor response unavailable (oneshot channel closed unexpectedly)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.to_string(), c.text);
    }
    // A type of its own, with a text that differs from the MonitorUnavailable row above.
    EXPECT_EQ(MonitorNotAvailable{}.to_string(), "Monitor not available");
    // The message is printed as a quoted literal, so the quotation marks inside it come out
    // escaped with backslashes.
    EXPECT_EQ(FileMonitorStartError(WatchCreateFailed{"Too many \"open\" files (os error 24)"})
                  .to_string(),
              "WatchCreateFailed { message: \"Too many \\\"open\\\" files (os error 24)\" }");
}

}  // namespace
}  // namespace nivra::file_monitor
