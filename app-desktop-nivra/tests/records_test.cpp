/*
 * Checks how the update and telemetry records are read from JSON, written back, and kept in the
 * runtime settings store. Reading accepts an object or an array of fixed length, and a bad value
 * comes back as an error text instead of an exception. Dates are compared as an instant plus an
 * offset, and the offset is taken from the process's time zone, so tests that expect a date to be
 * read first fix the zone with TimeZone. The last two tests go through a real store on disk, once
 * successfully and once with a path that cannot be written.
 */
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/modules/telemetry/telemetry_settings.h"
#include "app_desktop_nivra/modules/updater/update_settings.h"
#include "app_settings/configure/settings_factory.h"
#include "app_settings/settings/settings.h"
#include "testing/log_capture.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using nlohmann::json;
using telemetry::TelemetrySettings;
using updater::UpdateSettings;

// Switches the process's time zone for one test.
class TimeZone {
  public:
    explicit TimeZone(std::string tz) {
        // The variable has to change before tzset, which reads TZ and updates the C library's zone
        // data.
        env_.emplace("TZ", std::move(tz));
        ::tzset();
    }
    ~TimeZone() {
        // Undone by hand because members are destroyed only after this body has run, which would
        // be too late for the tzset call below.
        env_.reset();
        ::tzset();
    }

  private:
    // Optional so that the destructor can end the override early.
    std::optional<testing::ScopedEnv> env_;
};

// Instants are counted in nanoseconds since the Unix epoch.
constexpr std::int64_t nanos_per_second = 1'000'000'000;
// 2025-01-31T08:15:02Z
constexpr std::int64_t morning = 1'738'311'302 * nanos_per_second;

// The offset is in seconds east of UTC, so 3600 is +01:00. It does not shift the instant.
LocalDateTime at(std::int64_t unix_nanos, std::int32_t offset) {
    return LocalDateTime{unix_nanos, offset};
}

struct UpdateCase {
    const char* name;
    json value;
    // Either the record or the exact error text; both are compared in full.
    std::expected<UpdateSettings, std::string> expected;
};

TEST(UpdateSettingsTest, ReadsObjectsAndArrays) {
    // POSIX zone strings count westwards, so "<+01>-1" is a zone named +01 that lies one hour
    // ahead of UTC.
    const TimeZone zone("<+01>-1");
    // Absent members and nulls both give empty ones, and unknown members are ignored. The array
    // form is stricter and needs exactly two elements. Its date, 09:15:02Z, is one hour later than
    // morning, hence the added 3600 seconds, and it still gets the local offset 3600 although it
    // was written with Z.
    const std::vector<UpdateCase> cases = {
        {"both null", json{{"previous_check_date", nullptr}, {"skip_version", nullptr}},
         UpdateSettings{}},
        {"empty object", json::object(), UpdateSettings{}},
        {"object with extra member",
         json{{"previous_check_date", "2025-01-31T09:15:02+01:00"},
              {"skip_version", "1.0.1"},
              {"extra", 5}},
         UpdateSettings{at(morning, 3600), "1.0.1"}},
        {"array", json::array({"2025-01-31T09:15:02Z", "1.0.1"}),
         UpdateSettings{at(morning + 3600 * nanos_per_second, 3600), "1.0.1"}},
        {"array with nulls", json::array({nullptr, nullptr}), UpdateSettings{}},
        {"array too short", json::array({"2025-01-31T09:15:02Z"}),
         std::unexpected("invalid length 1, expected struct UpdateSettings with 2 elements")},
        {"array too long", json::array({nullptr, nullptr, nullptr}),
         std::unexpected("invalid length 3, expected fewer elements in array")},
        {"number", json(5),
         std::unexpected("invalid type: integer `5`, expected struct UpdateSettings")},
        {"text", json("x"),
         std::unexpected("invalid type: string \"x\", expected struct UpdateSettings")},
        {"null", json(nullptr),
         std::unexpected("invalid type: null, expected struct UpdateSettings")},
        {"number as version", json{{"skip_version", 3}},
         std::unexpected("invalid type: integer `3`, expected a string")},
        {"date of another type", json{{"previous_check_date", true}},
         std::unexpected(
             "invalid type: boolean `true`, expected an RFC 3339 date and time string")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(UpdateSettings::deserialize(test.value), test.expected);
    }
}

TEST(UpdateSettingsTest, RejectsTextThatIsNoDate) {
    // A time without an offset is refused as well, since it does not name one instant.
    for (const char* text : {"yesterday", "2025-01-31T09:15:02", "2025-01-31", ""}) {
        const auto read = UpdateSettings::deserialize(json{{"previous_check_date", text}});
        ASSERT_FALSE(read.has_value()) << text;
        // Only the start of the message is fixed, up to the quoted input; the reason after the
        // colon may vary.
        EXPECT_TRUE(
            read.error().starts_with("invalid date and time \"" + std::string(text) + "\": "))
            << read.error();
    }
}

TEST(TelemetrySettingsTest, ReadsObjectsAndArrays) {
    const TimeZone zone("<+01>-1");
    // The same rules with one member: the array needs exactly one element. 08:15:02Z and
    // 09:15:02+01:00 are the same instant and give equal records, because both take the local
    // offset.
    const std::vector<std::pair<json, std::expected<TelemetrySettings, std::string>>> cases = {
        {json{{"previous_daily_date", "2025-01-31T09:15:02+01:00"}, {"extra", 5}},
         TelemetrySettings{at(morning, 3600)}},
        {json{{"previous_daily_date", nullptr}}, TelemetrySettings{}},
        {json::object(), TelemetrySettings{}},
        {json::array({"2025-01-31T08:15:02Z"}), TelemetrySettings{at(morning, 3600)}},
        {json::array(),
         std::unexpected("invalid length 0, expected struct TelemetrySettings with 1 element")},
        {json::array({nullptr, nullptr}),
         std::unexpected("invalid length 2, expected fewer elements in array")},
        {json(1.5),
         std::unexpected("invalid type: floating point `1.5`, expected struct TelemetrySettings")},
    };
    for (const auto& [value, expected] : cases) {
        // The cases have no names, so the JSON text identifies a failing one.
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(TelemetrySettings::deserialize(value), expected);
    }
}

TEST(RecordsTest, DateInAnotherZoneKeepsItsInstantAndTakesTheLocalOffset) {
    const TimeZone zone("<+01>-1");
    const auto read = TelemetrySettings::deserialize(
        json{{"previous_daily_date", "2025-01-31T10:15:02.120+02:00"}});
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(read->serialize(), (json{{"previous_daily_date", "2025-01-31T09:15:02.120+01:00"}}));
}

TEST(RecordsTest, SerializeWritesEveryMemberWithNulls) {
    // With a zero offset dates are written with Z instead of +00:00.
    const TimeZone zone("UTC0");
    EXPECT_EQ(UpdateSettings{}.serialize().dump(),
              R"({"previous_check_date":null,"skip_version":null})");
    EXPECT_EQ(TelemetrySettings{}.serialize().dump(), R"({"previous_daily_date":null})");
    const UpdateSettings full{at(morning, 0), "1.0.1"};
    EXPECT_EQ(full.serialize().dump(),
              R"({"previous_check_date":"2025-01-31T08:15:02Z","skip_version":"1.0.1"})");
    // The implicit conversion to json has to give the same result as serialize, since callers may
    // use either.
    json converted = full;
    EXPECT_EQ(converted, full.serialize());
    // The date compares equal again only because the local offset is 0 too, as in the record.
    EXPECT_EQ(UpdateSettings::deserialize(converted), full);
}

TEST(RecordsTest, RoundTripThroughTheRuntimeStore) {
    const TimeZone zone("UTC0");
    const testing::TempDir dir;
    const auto path = dir.file("runtime.yaml");
    const UpdateSettings update{std::nullopt, "1.0.1"};
    // 120'000'000 nanoseconds are the .120 seconds expected in the file.
    const TelemetrySettings ping{at(morning + 120'000'000, 0)};
    {
        // This store lives only in the inner block, so it is gone before the file is read.
        const auto store = settings_factory::create(SettingsOptions{path, std::nullopt});
        settings::set(*store, updater::update_settings_key, update);
        settings::set(*store, telemetry::telemetry_settings_key, ping);
    }
    // The updater record is set first, yet telemetry stands first in the file: the order is not
    // that of writing.
    EXPECT_EQ(dir.read("runtime.yaml"),
              "telemetry:\n"
              "  previous_daily_date: 2025-01-31T08:15:02.120Z\n"
              "updater:\n"
              "  previous_check_date: null\n"
              "  skip_version: 1.0.1\n");

    // A second store on the same path, so the values come from the file and not from the first
    // store's memory.
    const auto store = settings_factory::create(SettingsOptions{path, std::nullopt});
    const auto stored_update = store->get(updater::update_settings_key);
    const auto stored_ping = store->get(telemetry::telemetry_settings_key);
    ASSERT_TRUE(stored_update && stored_ping);
    EXPECT_EQ(UpdateSettings::deserialize(*stored_update), update);
    EXPECT_EQ(TelemetrySettings::deserialize(*stored_ping), ping);
}

TEST(RecordsTest, FailedStoreWriteIsLoggedWithTheRecord) {
    const TimeZone zone("UTC0");
    const testing::TempDir dir;
    // A regular file takes the place of the parent folder, so the settings file below it cannot be
    // created.
    dir.write("blocker", "a file where a folder belongs");
    const auto store =
        settings_factory::create(SettingsOptions{dir.file("blocker/runtime.yaml"), std::nullopt});
    testing::LogCapture log;
    // The call returns normally in spite of the failure; the log message is the only sign of it
    // that is checked.
    settings::set(*store, updater::update_settings_key, UpdateSettings{at(morning, 0), {}});
    const auto messages = log.messages("app_settings::settings::settings");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("Failed to write setting: ")) << messages[0];
    // The message ends with the record that was lost, nulls included, so it can be recovered from
    // the log.
    EXPECT_TRUE(messages[0].ends_with(
        "\nData: Ok({\"previous_check_date\":\"2025-01-31T08:15:02Z\",\"skip_version\":null})"))
        << messages[0];
}

}  // namespace
}  // namespace nivra
