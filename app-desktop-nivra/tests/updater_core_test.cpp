// The update check against a scripted update client: what each outcome answers, logs, shows
// and stores, the daily gate across time zones, the reset after an upgrade, and the layers.

#include "app_desktop_nivra/modules/updater/updater_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_desktop_nivra/modules/updater/updater_trace.h"
#include "testing/log_capture.h"
#include "testing/time_zone.h"
#include "updater_test_support.h"

namespace nivra::updater {
namespace {

using shell::MessageDialog;
using shell::MessageKind;
using test::at;
using test::UpdaterFixture;

// The question exactly as the fake shell records it: the kind of dialog, then its title and text
// in quotes. It fits a release without notes; notes would add a blank line and their text before
// the closing quote.
const std::string question_90 =
    "ask_yes_no 'Update App' 'A new update of Nivra (Beta) is available. Install the update?'";
// The second field, the notes, is empty so that the question stays as in question_90. The version
// is what the store is expected to hold as "skip_version" once the question has been asked.
const Release release_90{"1.0.0-90", std::nullopt, "https://127.0.0.1/nivra.deb", "c2ln"};

// What the scripted client was asked, and what it answers.
struct Script {
    // When set, the factory fails with this text before a client exists, so neither a check nor a
    // download is counted.
    std::optional<std::string> setup_error{};
    // Three outcomes fit in here: an error, success with an empty optional (no release, the
    // default) and success with a release.
    std::expected<std::optional<Release>, std::string> check = std::optional<Release>();
    // A default-constructed expected<void> is a success, so a script refuses the install only when
    // told to.
    std::expected<void, std::string> install{};
    int checks = 0;
    std::vector<Release> downloads{};
    int restarts = 0;
};

// Keeps its counters and answers in the Script, not in itself, so a test can read them whatever
// the core does with the client's lifetime.
class ScriptedClient final : public UpdateClient {
  public:
    explicit ScriptedClient(Script& script) : script_(script) {}
    std::expected<std::optional<Release>, std::string> check() override {
        // Counted before the answer is given, so a check that fails counts too.
        ++script_.checks;
        return script_.check;
    }
    std::expected<void, std::string> download_and_install(const Release& release) override {
        // Recorded before the result is returned: a refused install still leaves one download, as
        // the "install refused" case expects.
        script_.downloads.push_back(release);
        return script_.install;
    }
    void restart() override { ++script_.restarts; }

  private:
    // A reference, not a copy: the Script must outlive the client and the core that owns the
    // factory.
    Script& script_;
};

// The factory reads the script when the core calls it, not when it is made. The lambda spells out
// its return type because its two returns, an unexpected and a pointer to the derived client, have
// different types.
UpdaterCore::ClientFactory scripted(Script& script) {
    return [&script]() -> std::expected<std::unique_ptr<UpdateClient>, std::string> {
        if (script.setup_error) {
            return std::unexpected(*script.setup_error);
        }
        return std::make_unique<ScriptedClient>(script);
    };
}

// Each reading of this clock gives the same instant, so the stored date can be compared for
// equality.
UpdaterCore::Clock fixed(LocalDateTime now) {
    return [now] { return now; };
}

// Builds the expected entry with the settings' own serializer, so these comparisons don't depend
// on how the JSON is spelled. The reset test below spells the keys out.
nlohmann::json entry_of(const UpdateSettings& settings) {
    return settings.serialize();
}

TEST(UpdaterCoreTest, EachOutcomeAnswersLogsShowsAndStores) {
    // In a POSIX zone text the sign is reversed: "-2" means two hours ahead of UTC. The zone has
    // to be set before at() runs, because at() gives the instant in the process's zone.
    const testing::TimeZone zone("<+02>-2");
    const auto now = at("2026-03-10T09:30:00+02:00");
    struct Case {
        const char* name;
        Script script;
        // Empty where no question is expected; the fake shell is then given no answer.
        std::optional<bool> answer;
        std::string text;
        std::vector<std::string> requests;
        std::vector<std::string> errors;
        // Set as soon as the question has been put to the user, whether the answer is yes or no,
        // and even when the install then fails.
        std::optional<std::string> skip_version;
        int downloads;
        int restarts;
    };
    std::vector<Case> cases;
    cases.push_back({"no release", {}, {}, "No updates.", {}, {}, std::nullopt, 0, 0});
    cases.push_back({"user says no",
                     {.check = std::optional(release_90)},
                     false,
                     "Update available. User skipped.",
                     {question_90},
                     {},
                     "1.0.0-90",
                     0,
                     0});
    // Success answers an empty text; the completion message is shown and one restart follows.
    cases.push_back(
        {"installed",
         {.check = std::optional(release_90)},
         true,
         "",
         {question_90, "message_dialog info 'Update Complete' 'The app will now restart.'"},
         {},
         "1.0.0-90",
         1,
         1});
    // The same error text goes three ways: it is the answer, the text of an error dialog, and a
    // log record with the failing step in front. No restart follows.
    cases.push_back(
        {"install refused",
         {.check = std::optional(release_90),
          .install = std::unexpected("Installing updates is not available on this platform.")},
         true,
         "Installing updates is not available on this platform.",
         {question_90,
          "message_dialog error 'Update App' 'Installing updates is not available on "
          "this platform.'"},
         {"Updater failed: check_for_update()::download_and_install - Installing "
          "updates is not available on this platform."},
         "1.0.0-90",
         1,
         0});
    // A failed check is logged and answered but not shown: the user did not ask for it, so no
    // dialog is expected and no version is stored.
    cases.push_back({"check fails",
                     {.check = std::unexpected("Could not connect to server")},
                     {},
                     "Could not connect to server",
                     {},
                     {"Updater failed: check_for_update()::check - Could not connect to server"},
                     std::nullopt,
                     0,
                     0});
    cases.push_back({"setup fails",
                     {.setup_error = "The update public key is not a minisign public key."},
                     {},
                     "The update public key is not a minisign public key.",
                     {},
                     {"Updater failed: check_for_update()::setup - The update public key is not a "
                      "minisign public key."},
                     std::nullopt,
                     0,
                     0});
    // Not const, because the scripted client writes its counters into each case's Script.
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        UpdaterFixture fixture;
        if (test.answer) {
            fixture.shell().answer_yes_no(*test.answer);
        }
        UpdaterCore core(fixture.store(), scripted(test.script), fixed(now));
        testing::LogCapture capture;
        EXPECT_EQ(core.check_for_updates(fixture.app()), test.text);
        fixture.shell().pump();
        EXPECT_EQ(fixture.shell().requests(), test.requests);
        std::vector<std::string> errors;
        for (const auto& record : capture.records()) {
            // Other targets and levels are left out, so only the updater's own errors are
            // compared.
            if (record.target == updater_core::log_target &&
                record.level == logging::Level::error) {
                errors.push_back(record.message);
            }
        }
        EXPECT_EQ(errors, test.errors);
        // Checked in both directions: the line must be logged when there is no release and must
        // not appear for the other outcomes.
        EXPECT_EQ(capture.contains(updater_core::log_target, "No updates"),
                  test.text == "No updates.");
        // The day is marked whatever came of the check.
        EXPECT_EQ(fixture.entry(), entry_of({now, test.skip_version}));
        EXPECT_EQ(static_cast<int>(test.script.downloads.size()), test.downloads);
        EXPECT_EQ(test.script.restarts, test.restarts);
    }
}

// The shell gets no prepared answer here, and the expected text shows that an unanswered question
// counts as a no.
TEST(UpdaterCoreTest, QuestionCarriesTheReleaseNotes) {
    UpdaterFixture fixture;
    Script script{.check = std::optional(
                      Release{"1.0.0-90", "Faster search.", "https://127.0.0.1/p", "c2ln"})};
    UpdaterCore core(fixture.store(), scripted(script), fixed(at("2026-03-10T09:30:00Z")));
    EXPECT_EQ(core.check_for_updates(fixture.app()), "Update available. User skipped.");
    EXPECT_EQ(fixture.shell().requests(),
              std::vector<std::string>{"ask_yes_no 'Update App' 'A new update of Nivra (Beta) is "
                                       "available. Install the update?\n\nFaster search.'"});
}

TEST(UpdaterCoreTest, DailyGateGoesByTheLocalCalendarDay) {
    const testing::TimeZone zone("<+02>-2");
    // 01:30 local time is 23:30 UTC on 9 March, so the local day and the UTC day differ.
    // "Yesterday 23:59" is 21:59 UTC, the same UTC day as now but another local day, and must run.
    // 22:10 UTC is 00:10 local on 10 March, and must not.
    const auto now = at("2026-03-10T01:30:00+02:00");
    struct Case {
        const char* name;
        // Null leaves the store without an entry, as for a first start.
        nlohmann::json stored;
        bool runs;
    };
    // Unreadable entries let the check run instead of blocking it. So does a future date: the gate
    // closes for the same local day, not for a date at or after today. The last case also crosses
    // a limit, since 9999-12-31T23:59:59Z is already in the year 10000 at +02.
    const std::vector<Case> cases = {
        {"never checked", nullptr, true},
        {"earlier today, written in another offset",
         {{"previous_check_date", "2026-03-09T22:10:00Z"}, {"skip_version", "1.0.0-90"}},
         false},
        {"a minute ago", {{"previous_check_date", "2026-03-10T01:29:00+02:00"}}, false},
        {"yesterday 23:59", {{"previous_check_date", "2026-03-09T23:59:00+02:00"}}, true},
        {"a malformed date", {{"previous_check_date", "yesterday"}}, true},
        {"not a record", 7, true},
        {"far in the future", {{"previous_check_date", "9999-12-31T23:59:59Z"}}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        UpdaterFixture fixture;
        if (!test.stored.is_null()) {
            ASSERT_TRUE(fixture.store()->set("updater", test.stored));
        }
        Script script;
        UpdaterCore core(fixture.store(), scripted(script), fixed(now));
        // A closed gate answers an empty text, which differs from "No updates." after a real
        // check.
        EXPECT_EQ(core.check_for_updates(fixture.app()), test.runs ? "No updates." : "");
        EXPECT_EQ(script.checks, test.runs ? 1 : 0);
        // A check that runs replaces the whole entry, malformed ones included. A closed gate
        // leaves the stored JSON as it was, with its original offset and "skip_version".
        EXPECT_EQ(fixture.entry(), test.runs ? entry_of({now, std::nullopt}) : test.stored);
    }
}

TEST(UpdaterCoreTest, ResetMarksTodayAndForgetsTheOfferedVersion) {
    UpdaterFixture fixture;
    // The stored date is long past, so without the reset the check at the end would run.
    ASSERT_TRUE(fixture.store()->set("updater", {{"previous_check_date", "2026-01-01T08:00:00Z"},
                                                 {"skip_version", "1.0.0-90"}}));
    Script script;
    const auto now = at("2026-03-10T09:30:00.250+02:00");
    UpdaterCore core(fixture.store(), scripted(script), fixed(now));
    core.reset_after_update();
    // "skip_version" is written as an explicit null, not left out. The expected date is formatted
    // from now, so it holds in whatever zone the test runs. The extra parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ(fixture.entry(), (nlohmann::json{{"previous_check_date", dates::to_rfc3339(now)},
                                               {"skip_version", nullptr}}));
    // So the day of an upgrade sees no check.
    EXPECT_EQ(core.check_for_updates(fixture.app()), "");
    EXPECT_EQ(script.checks, 0);
}

TEST(UpdaterCoreTest, TraceLayerWrapsEachOperation) {
    UpdaterFixture fixture;
    Script script;
    UpdaterTrace traced(std::make_unique<UpdaterCore>(fixture.store(), scripted(script),
                                                      fixed(at("2026-03-10T09:30:00Z"))));
    testing::LogCapture capture;
    // Marks today first, so the check that follows stops at the gate; it is traced all the same.
    traced.reset_after_update();
    EXPECT_EQ(traced.check_for_updates(fixture.app()), "");
    std::vector<std::string> lines;
    for (auto line : capture.messages("trace")) {
        // Durations vary from run to run and are cut off. On an entry line find() gives npos, and
        // substr(0, npos) keeps the whole line.
        lines.push_back(line.substr(0, line.find(" duration=")));
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "b    >>  updater.reset_after_update", "b    <<  updater.reset_after_update",
                  "b    >>  updater.check_for_updates", "b    <<  updater.check_for_updates"}));
}

TEST(UpdaterCoreTest, CreateAddsTheTraceLayerOnlyWhenAsked) {
    UpdaterFixture fixture;
    const auto plain = Updater::create(fixture.store(), false);
    EXPECT_NE(dynamic_cast<const UpdaterCore*>(plain.get()), nullptr);
    const auto traced = Updater::create(fixture.store(), true);
    const auto* trace = dynamic_cast<const UpdaterTrace*>(traced.get());
    // Has to be fatal, because the next line dereferences the pointer.
    ASSERT_NE(trace, nullptr);
    // The trace layer holds the core directly, with no other layer in between.
    EXPECT_NE(dynamic_cast<const UpdaterCore*>(&trace->inner()), nullptr);

    testing::LogCapture capture;
    plain->reset_after_update();
    EXPECT_EQ(capture.messages("trace"), std::vector<std::string>{});
}

}  // namespace
}  // namespace nivra::updater
