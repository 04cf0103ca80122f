/*
 * Checks how the registry turns monitored files into directory watches, and which events it lets
 * through to listeners. The real registry runs over a mock watcher, which writes its calls to a
 * shared script and answers with the failures set there, so no kernel watch is involved. A table
 * of step sequences covers the counting rules; separate tests cover the printed tree, event
 * filtering and a damaged state. The last test adds the normalizing registry on top and needs a
 * real folder, since it resolves links. Calls run on the test's own thread, so results are read
 * without waiting.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_monitor/monitor/registry/monitor_registry_actual.h"
#include "file_monitor/monitor/registry/normalizing_monitor_registry.h"
#include "monitor_test_support.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra::file_monitor {

// Kept outside the anonymous namespace, where it would be a different type from the one the
// registry's header can name. It erases a directory's count but leaves its files, a state the
// table's ordinary steps do not produce.
struct MonitorRegistryActualProbe {
    static void forget_directory(MonitorRegistryActual& registry,
                                 const std::filesystem::path& directory) {
        registry.directories_.erase(directory);
    }
};

namespace {

using test::MockWatcher;
using test::WatcherScript;
using Counts = std::map<std::filesystem::path, std::uint64_t>;

// Flattens success and failure into one text, so that a step can be compared with its expected
// result; "ok" matches the default in Step.
std::string result_text(const std::expected<void, FileMonitorError>& result) {
    return result ? "ok" : result.error().to_string();
}

// The expected result can be left out when the step should succeed. It is not compared for a
// dropped step, which has no result to check.
struct Step {
    enum { monitor, unmonitor, dropped } op;
    const char* path;
    const char* result = "ok";
};

TEST(MonitorRegistry, CountsFilesPerDirectoryAndWatchesEachDirectoryOnce) {
    using S = Step;
    struct Case {
        const char* name;
        // Keyed by the exact call text, such as "unwatch /d". An entry is not used up, so the same
        // call would fail each time.
        std::map<std::string, FileMonitorError> failures;
        std::vector<Step> steps;
        // The complete list of watcher calls in order, so a surplus watch or unwatch fails the
        // case as well.
        std::vector<std::string> calls;
        // The state left after the last step: how many distinct files each directory holds, and
        // below it the files themselves in path order.
        Counts directories;
        std::vector<std::filesystem::path> files;
    };
    // A directory is watched when its count goes from 0 to 1 and unwatched when its last file
    // goes. With /d/a and /d/b the count runs 1, 2, then 1 after the first unmonitor, and only the
    // second unmonitor calls "unwatch /d".
    const std::vector<Case> cases = {
        {"the same file twice is one registration",
         {},
         {{S::monitor, "/d/a"}, {S::monitor, "/d/a"}},
         {"watch /d"},
         {{"/d", 1}},
         {"/d/a"}},
        {"one unmonitor ends a file monitored twice",
         {},
         {{S::monitor, "/d/a"}, {S::monitor, "/d/a"}, {S::unmonitor, "/d/a"}},
         {"watch /d", "unwatch /d"},
         {},
         {}},
        {"two files in one directory: 2, then 1, then unwatched",
         {},
         {{S::monitor, "/d/a"}, {S::monitor, "/d/b"}, {S::unmonitor, "/d/a"}},
         {"watch /d"},
         {{"/d", 1}},
         {"/d/b"}},
        {"the second file's unmonitor unwatches",
         {},
         {{S::monitor, "/d/a"},
          {S::monitor, "/d/b"},
          {S::unmonitor, "/d/a"},
          {S::unmonitor, "/d/b"}},
         {"watch /d", "unwatch /d"},
         {},
         {}},
        {"unmonitor of an unknown file is ok", {}, {{S::unmonitor, "/d/x"}}, {}, {}, {}},
        {"a path without a parent",
         {},
         {{S::monitor, "/", "parent path not found: /"}},
         {},
         {},
         {}},
        {"a failed watch records nothing",
         {{"watch /gone", monitor_error::PathNotFound{"/gone"}}},
         {{S::monitor, "/gone/a", "path not found or inaccessible: /gone"}},
         {"watch /gone"},
         {},
         {}},
        {"a failed unwatch keeps the file and its directory",
         {{"unwatch /d", monitor_error::Io{IoError::of(IoErrorKind::other, "x")}}},
         {{S::monitor, "/d/a"}, {S::unmonitor, "/d/a", "I/O error"}},
         {"watch /d", "unwatch /d"},
         {{"/d", 1}},
         {"/d/a"}},
        {"a watch already gone counts as removed",
         {{"unwatch /d", monitor_error::WatchNotFound{"/d"}}},
         {{S::monitor, "/d/a"}, {S::unmonitor, "/d/a"}},
         {"watch /d", "unwatch /d"},
         {},
         {}},
        {"a dropped watch forgets its directory and files, and monitor watches again",
         {},
         {{S::monitor, "/d/a"},
          {S::monitor, "/d/b"},
          {S::monitor, "/e/c"},
          {S::dropped, "/d"},
          {S::unmonitor, "/d/a"},
          {S::monitor, "/d/a"}},
         {"watch /d", "watch /e", "watch /d"},
         {{"/d", 1}, {"/e", 1}},
         {"/d/a", "/e/c"}},
    };
    for (const auto& c : cases) {
        auto script = std::make_shared<WatcherScript>();
        script->failures = c.failures;
        // Each case starts with an empty registry. The watcher moves into it, so the test keeps
        // the script to read the calls afterwards.
        MonitorRegistryActual registry(std::make_unique<MockWatcher>(script));
        for (const auto& step : c.steps) {
            switch (step.op) {
                case Step::monitor:
                    EXPECT_EQ(result_text(registry.monitor(step.path)), step.result) << c.name;
                    break;
                case Step::unmonitor:
                    EXPECT_EQ(result_text(registry.unmonitor(step.path)), step.result) << c.name;
                    break;
                case Step::dropped:
                    // In the dropped case this removes /d together with /d/a and /d/b, without an
                    // unwatch call. The later unmonitor of /d/a therefore finds nothing and is ok,
                    // and monitoring /d/a again makes the second "watch /d" and a count of 1.
                    registry.on_watch_dropped(step.path);
                    break;
            }
        }
        // Failed calls are listed too, because the mock records a call before it looks up a
        // failure.
        EXPECT_EQ(script->snapshot(), c.calls) << c.name;
        EXPECT_EQ(registry.directories(), c.directories) << c.name;
        EXPECT_EQ(
            std::vector<std::filesystem::path>(registry.files().begin(), registry.files().end()),
            c.files)
            << c.name;
    }
}

TEST(MonitorRegistry, MissingDirectoryEntryIsWarnedAndTheFileStillGoes) {
    testing::LogCapture capture;
    auto script = std::make_shared<WatcherScript>();
    MonitorRegistryActual registry(std::make_unique<MockWatcher>(script));
    ASSERT_TRUE(registry.monitor("/d/a"));
    // The file is now registered while its directory has no count, which is the mismatch that
    // unmonitor has to cope with.
    MonitorRegistryActualProbe::forget_directory(registry, "/d");
    EXPECT_TRUE(registry.unmonitor("/d/a"));
    EXPECT_TRUE(registry.files().empty());
    // Without a count there is no last file to detect, so no unwatch is sent.
    EXPECT_EQ(script->snapshot(), std::vector<std::string>{"watch /d"});
    EXPECT_EQ(capture.records(),
              (std::vector<testing::LogRecord>{
                  {"file_monitor::monitor::registry::monitor_registry_actual", logging::Level::warn,
                   "remove_directory: missing entry for /d; treating as no-op"}}));
}

TEST(MonitorRegistry, TreeListsDirectoriesAndFilesInPathOrder) {
    MonitorRegistryActual registry(
        std::make_unique<MockWatcher>(std::make_shared<WatcherScript>()));
    // With nothing monitored, only the root label is printed.
    EXPECT_EQ(registry.tree().print(), "Monitored");
    // Added out of order on purpose. Paths compare element by element, so /d comes before /d-x,
    // although as plain text "/d-x/z" would sort before "/d/a". Upper case sorts first, and the
    // byte \xff, which is not valid UTF-8, is printed as the replacement character.
    for (const char* path : {"/e/c", "/d/b", "/d-x/z", "/D/q", "/d/a", "/d/x\xff"}) {
        ASSERT_TRUE(registry.monitor(path));
    }
    EXPECT_EQ(registry.tree().print(),
              "Monitored\n│\n├── /D\n│   └── q\n│\n├── /d\n│   ├── a\n│   ├── b\n│   └── "
              "x\xEF\xBF\xBD\n│\n├── /d-x\n│   └── z\n│\n└── /e\n    └── c");
}

TEST(MonitorRegistry, EventsReachListenersInOrderOnlyForWatchedFiles) {
    auto log = std::make_shared<test::EventLog>();
    MonitorRegistryActual registry(
        std::make_unique<MockWatcher>(std::make_shared<WatcherScript>()));
    // Registration order is delivery order: for each event A must be told before B.
    registry.register_listener(std::make_unique<test::RecordingListener>(log, "A"));
    registry.register_listener(std::make_unique<test::RecordingListener>(log, "B"));
    // Nothing is monitored yet, so this event must reach nobody; it is not kept for later either.
    registry.on_event(file_event::Modified{"/d/a"});
    ASSERT_TRUE(registry.monitor("/d/a"));
    registry.on_event(file_event::Modified{"/d/b"});
    // A rename is judged by its new name. Moving /d/a away to /d/c is dropped, while the next
    // event, which moves /d/c onto /d/a, is delivered.
    registry.on_event(file_event::Renamed{"/d/a", "/d/c"});
    registry.on_event(file_event::Renamed{"/d/c", "/d/a"});
    registry.on_event(file_event::Created{"/d/a"});
    EXPECT_EQ(log->snapshot(),
              (std::vector<std::string>{"A: renamed /d/c -> /d/a", "B: renamed /d/c -> /d/a",
                                        "A: created /d/a", "B: created /d/a"}));
}

TEST(MonitorRegistry, SpellingsOfOneFileCountAsOne) {
    testing::TempDir dir;
    const std::filesystem::path real = std::filesystem::canonical(dir.path());
    std::filesystem::create_directory(real / "docs");
    std::filesystem::create_directory_symlink(real / "docs", real / "link");
    dir.write("docs/a.nivra", "x");

    auto script = std::make_shared<WatcherScript>();
    NormalizingMonitorRegistry registry(
        std::make_unique<MonitorRegistryActual>(std::make_unique<MockWatcher>(script)));
    // The working directory belongs to the whole process. It is restored before the result is
    // asserted, so a failed assertion cannot leave later tests running inside the temporary
    // folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(real);
    const auto relative = registry.monitor("docs/a.nivra");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(relative);
    // The link resolves to docs, so this and the next spelling name the file already registered
    // and add neither a watch nor a count.
    ASSERT_TRUE(registry.monitor(real / "link" / "a.nivra"));
    ASSERT_TRUE(registry.monitor(real / "docs" / "." / "a.nivra"));
    // A file not created yet normalises through its folder.
    ASSERT_TRUE(registry.monitor(real / "link" / "new.nivra"));
    EXPECT_EQ(registry.tree().print(), "Monitored\n│\n└── " + (real / "docs").string() +
                                           "\n    ├── a.nivra\n    └── new.nivra");
    // One unmonitor ends the file although it was monitored under three spellings. The folder
    // stays watched until new.nivra goes too, which gives exactly one watch and one unwatch.
    ASSERT_TRUE(registry.unmonitor(real / "docs" / "a.nivra"));
    ASSERT_TRUE(registry.unmonitor(real / "docs" / "new.nivra"));
    EXPECT_EQ(script->snapshot(),
              (std::vector<std::string>{"watch " + (real / "docs").string(),
                                        "unwatch " + (real / "docs").string()}));
}

}  // namespace
}  // namespace nivra::file_monitor
