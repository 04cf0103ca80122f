/*
 * Tests the install check end to end against a real YAML file in a temporary directory. Each case
 * prepares the file, runs the tracker and then looks at the returned state, the record read back
 * and, where nothing may be written, the file's bytes and modification time. Helpers open a new
 * store for each step, so what one step sees of another has passed through the file. The last test
 * takes the JSON conversion alone and compares its error texts.
 */
#include "app_settings/settings/install_tracker.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "app_settings/configure/settings_factory.h"
#include "store_fixture.h"
#include "testing/app_info.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/time_zone.h"

namespace nivra {
namespace {

using nlohmann::json;

// The modification time given to prepared files; a rewrite by the tracker would replace it with
// the current time.
constexpr std::int64_t earlier = 1'700'000'000;

using testing::nivra_app;

using testing::TimeZone;

class InstallTrackerTest : public ::testing::Test {
  protected:
    // Builds a new store and tracker at each call, as a fresh start of the application would.
    InstallState check(const AppInfo& app = nivra_app()) {
        return InstallTracker(app, settings_factory::create({path, std::nullopt})).check();
    }
    json installed() {
        const auto value = settings_factory::create({path, std::nullopt})->get("installed");
        // A record that cannot be read becomes a JSON null, which from_json rejects.
        return value ? *value : json();
    }
    // The file as another writer left it, dated in the past.
    void write_file(std::string_view content) {
        dir.write("runtime.yaml", content);
        // Must follow the write, which sets the time itself.
        test::set_mtime(path, earlier);
    }
    // The time is compared as well because a rewrite with identical bytes would not show in the
    // content.
    bool untouched(std::string_view content) {
        const timespec time = test::mtime_of(path);
        return dir.read("runtime.yaml") == content && time.tv_sec == earlier && time.tv_nsec == 0;
    }

    testing::TempDir dir;
    // Declared after `dir`, whose file() it needs for its initial value.
    std::string path = dir.file("runtime.yaml");
};

TEST_F(InstallTrackerTest, FirstRunWritesTheRecord) {
    const std::int64_t before = LocalDateTime::now().unix_nanos;
    EXPECT_EQ(check(), InstallState::first_run());
    const auto record = InstallDetails::from_json(installed());
    ASSERT_TRUE(record.has_value()) << record.error();
    EXPECT_EQ(record->version, "1.0.0-89.89");
    // Compared in whole seconds, so that a date stored with a shorter fraction than the clock's
    // does not fail the test.
    EXPECT_LE(before / 1'000'000'000, record->first.unix_nanos / 1'000'000'000);
    EXPECT_LE(record->first.unix_nanos, record->latest.unix_nanos);
    // The second check finds the record that the first one wrote.
    EXPECT_EQ(check(), InstallState::unchanged());
}

TEST_F(InstallTrackerTest, FileListsFirstLatestVersion) {
    // A fixed zone makes the dates end in Z, as the pattern expects.
    const TimeZone zone("UTC0");
    check();
    // The fraction is absent or has three, six or nine digits.
    const std::string date = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?Z)";
    // nlohmann::json keeps object keys sorted, so the file lists first, latest, version although
    // to_json names the version first.
    const std::regex shape("installed:\n  first: " + date + "\n  latest: " + date +
                           "\n  version: 1\\.0\\.0-89\\.89\n");
    EXPECT_TRUE(std::regex_match(dir.read("runtime.yaml"), shape)) << dir.read("runtime.yaml");
}

TEST_F(InstallTrackerTest, AnotherVersionIsAnUpdateThatKeepsFirst) {
    write_file(
        "installed:\n  first: 2024-05-01T10:00:00Z\n  latest: 2024-06-01T10:00:00Z\n"
        "  version: 1.0.0-88.88\nupdater: kept\n");
    EXPECT_EQ(check(), InstallState::updated("1.0.0-88.88"));
    const auto record = InstallDetails::from_json(installed());
    ASSERT_TRUE(record.has_value()) << record.error();
    EXPECT_EQ(record->version, "1.0.0-89.89");
    EXPECT_EQ(record->first, *dates::parse_rfc3339("2024-05-01T10:00:00Z"));
    // The bound lies after both stored dates, so it can only be passed if `latest` was set anew.
    EXPECT_GT(record->latest.unix_nanos, dates::parse_rfc3339("2025-01-01T00:00:00Z")->unix_nanos);
    // A set rewrites the whole file, so the unrelated key survives only because the file was
    // loaded before the record was stored.
    EXPECT_EQ(settings_factory::create({path, std::nullopt})->get("updater"), json("kept"));
}

TEST_F(InstallTrackerTest, AnUpdateRewritesDatesInTheLocalOffset) {
    // POSIX zone strings count hours west of UTC as positive, so this one, named +01, is one hour
    // ahead of UTC.
    const TimeZone zone("<+01>-1");
    write_file(
        "installed:\n  first: 2025-01-31T10:15:02.120+02:00\n  latest: 2025-01-31T10:15:02+02:00\n"
        "  version: 1.0.0-88.88\n");
    EXPECT_EQ(check(), InstallState::updated("1.0.0-88.88"));
    // The instant is kept and only its offset changes: 10:15:02.120+02:00 is 08:15:02.120 in UTC,
    // which is 09:15:02.120+01:00.
    EXPECT_EQ(installed()["first"], "2025-01-31T09:15:02.120+01:00");
}

TEST_F(InstallTrackerTest, RecordsThatAreCurrentOrUnreadableStayAsTheyAre) {
    struct Case {
        std::string_view name;
        std::string_view file;
    };
    // The first and last cases are current and stop at the version comparison. The others fail to
    // load or convert, which gives a codec error; those that hold a readable version use an old
    // one, so accepting the record by mistake would show as an update.
    const Case cases[] = {
        {"same version",
         "installed:\n  first: 2024-05-01T10:00:00Z\n  latest: 2024-05-01T10:00:00Z\n"
         "  version: 1.0.0-89.89\n"},
        {"no latest", "installed:\n  first: 2024-05-01T10:00:00Z\n  version: 1.0.0-88.88\n"},
        {"bad date",
         "installed:\n  first: yesterday\n  latest: 2024-05-01T10:00:00Z\n"
         "  version: 1.0.0-88.88\n"},
        {"version is a number",
         "installed:\n  first: 2024-05-01T10:00:00Z\n  latest: 2024-05-01T10:00:00Z\n"
         "  version: 88\n"},
        {"not a record", "installed: 1.0.0-88.88\n"},
        {"array of two", "installed: [1.0.0-88.88, 2024-05-01T10:00:00Z]\n"},
        {"file is no YAML mapping", "- installed\n"},
        {"array form, current",
         "installed: [1.0.0-89.89, 2024-05-01T10:00:00Z, 2024-05-01T10:00:00Z]\n"},
    };
    for (const auto& c : cases) {
        write_file(c.file);
        EXPECT_EQ(check(), InstallState::unchanged()) << c.name;
        EXPECT_TRUE(untouched(c.file)) << c.name;
    }
}

// The stored text differs from the running version in case only, including the non-ASCII letter,
// so lowering ASCII alone would report an update. The later check with another name shows that a
// real difference is still found.
TEST_F(InstallTrackerTest, LetterCaseAloneIsNoUpdate) {
    AppInfo app = nivra_app();
    app.version = "1.0.0-Älpha";
    const std::string file =
        "installed:\n  first: 2024-05-01T10:00:00Z\n  latest: 2024-05-01T10:00:00Z\n"
        "  version: 1.0.0-äLPHA.89\n";
    write_file(file);
    EXPECT_EQ(check(app), InstallState::unchanged());
    EXPECT_TRUE(untouched(file));
    app.version = "1.0.0-Beta";
    EXPECT_EQ(check(app), InstallState::updated("1.0.0-äLPHA.89"));
}

// The update writes the record back as an object, and its `first` must be the second array
// element, not the third.
TEST_F(InstallTrackerTest, ArrayFormIsReadInOrder) {
    write_file("installed: [1.0.0-88.88, 2024-05-01T10:00:00Z, 2024-06-01T10:00:00Z]\n");
    EXPECT_EQ(check(), InstallState::updated("1.0.0-88.88"));
    const auto record = InstallDetails::from_json(installed());
    ASSERT_TRUE(record.has_value()) << record.error();
    EXPECT_EQ(record->first, *dates::parse_rfc3339("2024-05-01T10:00:00Z"));
}

TEST_F(InstallTrackerTest, FailedWriteIsLoggedAndStillAFirstRun) {
    const TimeZone zone("UTC0");
    // A regular file stands where the directory should be, so the settings file can be neither
    // examined nor written. The monitor skips the reload, the core finds no key, and the tracker
    // sees a first run whose write then fails.
    const std::string blocked = dir.write("blocker", "") + "/runtime.yaml";
    const auto store = settings_factory::create({blocked, std::nullopt});
    // A probe write yields the system's own error text for the comparison below. It leaves
    // "installed" unset, so the check still counts as a first run.
    const IoError error = store->set("probe", 0).error();

    testing::LogCapture capture;
    EXPECT_EQ(InstallTracker(nivra_app(), store).check(), InstallState::first_run());
    const auto messages = capture.messages("app_settings::settings::settings");
    ASSERT_EQ(messages.size(), 1u);
    const std::string head = "Failed to write setting: " + error.to_string() + "\nData: Ok(";
    ASSERT_TRUE(messages[0].starts_with(head)) << messages[0];
    ASSERT_TRUE(messages[0].ends_with(")")) << messages[0];
    const json logged =
        json::parse(messages[0].substr(head.size(), messages[0].size() - head.size() - 1));
    EXPECT_EQ(logged["version"], "1.0.0-89.89");
    EXPECT_TRUE(InstallDetails::from_json(logged).has_value());
    // The JSON starts at head.size() with its brace, so the first key follows one character later,
    // with no space between.
    EXPECT_EQ(messages[0].find("\"first\""), head.size() + 1);
}

TEST(InstallDetails, ReadingErrorsNameTheProblem) {
    struct Case {
        json value;
        std::string error;
    };
    // The cases follow the order of the checks: array length, type, missing fields, then the
    // fields in turn. In the fourth both dates are bad too, yet the version is reported, as it is
    // read first.
    const Case cases[] = {
        {json::array({"1.0.0"}),
         "invalid length 1, expected struct InstallDetails with 3 elements"},
        {json(5), "invalid type: number, expected struct InstallDetails"},
        {json{{"version", "1"}, {"first", "2024-05-01T10:00:00Z"}}, "missing field `latest`"},
        {json{{"version", 1}, {"first", "x"}, {"latest", "x"}},
         "invalid type: number, expected a string for `version`"},
        {json{{"version", "1"}, {"first", "yesterday"}, {"latest", "x"}},
         "invalid date-time for `first`: input contains invalid characters"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstallDetails::from_json(c.value), std::unexpected(c.error)) << c.value.dump();
    }
}

}  // namespace
}  // namespace nivra
