/*
 * Tests when the monitor reloads its file and what happens when that file is missing, older, newer
 * or broken. The fixture puts a counting store between the monitor and the real core, so a test
 * can tell a value served from memory from one loaded again. Modification times are set by hand,
 * which makes each comparison exact and needs no waiting.
 */
#include "app_settings/settings/settings_monitor.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "app_settings/configure/settings_factory.h"
#include "store_fixture.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using nlohmann::json;
using testing::LogCapture;

// Has to equal the target the monitor logs under, or the captured messages would not be found.
constexpr std::string_view monitor_target = "app_settings::settings::settings_monitor";
constexpr std::int64_t earlier_mtime = 1'700'000'000;

// Reaches the file by two ways: through the monitor, and directly with write_file as a second
// writer would.
class SettingsMonitorTest : public ::testing::Test {
  protected:
    SettingsMonitorTest() {
        auto counting = std::make_unique<test::CountingStore>(
            settings_factory::create_core(SettingsOptions{path, std::nullopt}));
        // Taken before the move. The monitor owns the counting store from then on, so this pointer
        // is valid as long as `store` is.
        core = counting.get();
        store = std::make_unique<SettingsMonitor>(std::move(counting));
    }

    // Another writer's content, with a modification time of its own choosing.
    void write_file(std::string_view content, std::int64_t seconds, std::int64_t nanos = 0) {
        dir.write("runtime.yaml", content);
        // Set after the write, which would otherwise leave the current time on the file.
        test::set_mtime(path, seconds, nanos);
    }

    testing::TempDir dir;
    std::string path = dir.file("runtime.yaml");
    test::CountingStore* core = nullptr;
    std::unique_ptr<SettingsMonitor> store;
};

TEST_F(SettingsMonitorTest, MissingFileIsLoggedAtEveryAccessAndCreatedByTheFirstSet) {
    const std::string missing =
        "Unable to read settings file metadata: " + IoError::from_errno(ENOENT).to_string();
    LogCapture capture;
    EXPECT_EQ(store->get("updater"), std::unexpected(StoreError::not_found(path)));
    EXPECT_EQ(store->get("updater"), std::unexpected(StoreError::not_found(path)));
    // Each get examines the file once and logs the failure, hence two messages for two calls.
    EXPECT_EQ(capture.messages(monitor_target), (std::vector<std::string>{missing, missing}));
    for (const auto& record : capture.records()) {
        EXPECT_EQ(record.level, logging::Level::error);
    }

    capture.clear();
    ASSERT_TRUE(store->set("updater", {{"skip_version", "1.0.1"}}));
    // One message only: the check before the write finds no file, while recording the time after
    // it succeeds.
    EXPECT_EQ(capture.messages(monitor_target), std::vector<std::string>{missing});
    EXPECT_EQ(dir.read("runtime.yaml"), "updater:\n  skip_version: 1.0.1\n");

    capture.clear();
    EXPECT_EQ(store->get("updater"), json({{"skip_version", "1.0.1"}}));
    EXPECT_TRUE(capture.messages(monitor_target).empty());
    // The set recorded the time of its own write, so the following get sees nothing newer and does
    // not load.
    EXPECT_EQ(core->loads, 0);
}

TEST_F(SettingsMonitorTest, ReloadsOnlyWhenTheFileIsNewer) {
    write_file("updater: first\n", earlier_mtime);
    EXPECT_EQ(store->get("updater"), json("first"));
    // The first access loads because no time has been recorded yet.
    EXPECT_EQ(core->loads, 1);

    // Rewritten with the same time: not seen.
    write_file("updater: same time\n", earlier_mtime);
    EXPECT_EQ(store->get("updater"), json("first"));
    // An earlier time is not newer either.
    write_file("updater: earlier\n", earlier_mtime - 10);
    EXPECT_EQ(store->get("updater"), json("first"));
    EXPECT_EQ(core->loads, 1);

    // One nanosecond later is.
    write_file("updater: later\ntelemetry: {}\n", earlier_mtime, 1);
    // The seconds are equal to the recorded ones, so the nanosecond alone decides.
    EXPECT_EQ(store->get("updater"), json("later"));
    EXPECT_EQ(store->get("telemetry"), json::object());
    EXPECT_EQ(core->loads, 2);
}

TEST_F(SettingsMonitorTest, ASetStartsFromTheLatestFile) {
    write_file("updater: mine\n", earlier_mtime);
    ASSERT_TRUE(store->get("updater"));
    write_file("installed: theirs\nupdater: mine\n", earlier_mtime + 1);
    // The set reloads before it stores, which brings in "installed"; without that, the whole-file
    // write would drop the other writer's key.
    ASSERT_TRUE(store->set("telemetry", "ping"));
    EXPECT_EQ(dir.read("runtime.yaml"), "installed: theirs\ntelemetry: ping\nupdater: mine\n");
}

TEST_F(SettingsMonitorTest, BrokenFileIsReportedOnceThenTheHeldValuesServe) {
    write_file("updater: good\n", earlier_mtime);
    ASSERT_EQ(store->get("updater"), json("good"));

    write_file("updater: [unclosed\n", earlier_mtime + 1);
    // This get fails in the reload and so returns the codec error, not the held value.
    const auto broken = store->get("updater");
    ASSERT_FALSE(broken.has_value());
    ASSERT_TRUE(broken.error().is_codec());
    EXPECT_TRUE(std::get<StoreError::Codec>(broken.error().value())
                    .text.starts_with("YAML deserialization failed: "));
    EXPECT_EQ(store->get("updater"), json("good"));
    // One load for the good file and one for the broken one; the second get after the break does
    // not try again.
    EXPECT_EQ(core->loads, 2);
}

TEST_F(SettingsMonitorTest, SetOverABrokenFileStoresAndWritesNothing) {
    write_file("updater: good\n", earlier_mtime);
    ASSERT_EQ(store->get("updater"), json("good"));

    // Well-formed YAML, but a sequence at the top level, which the codec refuses.
    const std::string junk = "- not\n- a mapping\n";
    write_file(junk, earlier_mtime + 1);
    const auto written = store->set("telemetry", "ping");
    ASSERT_FALSE(written.has_value());
    // The store error of the reload comes back from set as an I/O error of kind invalid_data with
    // the same text.
    EXPECT_EQ(written.error(),
              IoError::of(IoErrorKind::invalid_data,
                          "YAML deserialization failed: expected a mapping at the top level, "
                          "found a sequence"));
    EXPECT_EQ(dir.read("runtime.yaml"), junk);
    // The set ended before it stored the value. The failed load has recorded the file's time, so
    // this get does not reload and answers from memory.
    EXPECT_EQ(store->get("telemetry"), std::unexpected(StoreError::not_found(path)));
    EXPECT_EQ(store->get("updater"), json("good"));
}

TEST_F(SettingsMonitorTest, NoReloadAfterItsOwnWrites) {
    ASSERT_TRUE(store->set("updater", 1));
    ASSERT_TRUE(store->save());
    EXPECT_EQ(store->get("updater"), json(1));
    ASSERT_TRUE(store->set("updater", 2));
    EXPECT_EQ(store->get("updater"), json(2));
    // Each set and the save recorded the time after writing, so no get found a newer file.
    EXPECT_EQ(core->loads, 0);

    // An explicit load records the time as well.
    write_file("updater: 3\n", earlier_mtime);
    // The file's time now lies before the recorded one, so a get alone would not notice the new
    // content. The load records the older time, and the count stays at one after the get.
    ASSERT_TRUE(store->load());
    EXPECT_EQ(store->get("updater"), json(3));
    EXPECT_EQ(core->loads, 1);
}

TEST_F(SettingsMonitorTest, PassesTheStoreQueriesThrough) {
    EXPECT_EQ(store->path_str(), path);
    EXPECT_EQ(store->path(), std::filesystem::path(path));
    EXPECT_FALSE(store->exists());
    EXPECT_FALSE(store->is_encrypted());
    // Saving with no values set still creates the file, holding an empty mapping.
    ASSERT_TRUE(store->save());
    EXPECT_TRUE(store->exists());
    EXPECT_EQ(dir.read("runtime.yaml"), "{}\n");
}

}  // namespace
}  // namespace nivra
