// The application's telemetry events: which start sends what, the daily ping's day in the
// runtime store, and the switch NIVRA_TELEMETRY, with the program's own client posting to a
// loopback endpoint.

#include <gtest/gtest.h>

#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator_core.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator_trace.h"
#include "app_desktop_nivra/modules/telemetry/telemetry_settings.h"
#include "app_settings/configure/settings_factory.h"
#include "feedback/feedback_manager_trace.h"
#include "setup_fixture.h"
#include "testing/eventually.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/time_zone.h"
#include "testing/tls_server.h"

namespace nivra::telemetry {
namespace {

using testing::TlsServer;
using Actions = std::vector<std::string>;

// Takes the place of the sending client: it notes the action of each event and always reports
// success. On the way it checks what all events here share, the category "app" and a duration of
// zero.
class RecordingManager final : public TelemetryManager {
  public:
    explicit RecordingManager(Actions& sent) : sent_(sent) {}
    std::expected<void, TelemetryError> send(const TelemetryEvent& event) const override {
        EXPECT_EQ(event.category, "app");
        EXPECT_EQ(event.duration.whole_milliseconds(), 0U);
        sent_.push_back(event.action);
        return {};
    }

  private:
    // A reference, because send() is const and could not append to a vector of its own. The test's
    // list therefore has to outlive the manager.
    Actions& sent_;
};

// A text that does not parse fails the test but still yields a default date, so the remaining
// cases run on.
LocalDateTime at(const std::string& rfc3339) {
    auto parsed = dates::parse_rfc3339(rfc3339);
    EXPECT_TRUE(parsed.has_value()) << rfc3339;
    return parsed.value_or(LocalDateTime{});
}

// A core over a fresh runtime store, with a recording client and a fixed "now".
struct CoreUnderTest {
    explicit CoreUnderTest(const std::string& now)
        : store(settings_factory::create({folder.file("runtime.yaml"), std::nullopt})),
          core(store, std::make_unique<RecordingManager>(sent), [now] { return at(now); }) {}

    // The order of these members matters. They are built from top to bottom: the store needs the
    // folder's path, and the core needs the store and a client that refers to the list.
    // Destruction runs the other way, so the core goes before all it uses.
    testing::TempDir folder;
    Actions sent;
    std::shared_ptr<SettingsStore> store;
    TelemetryOrchestratorCore core;
};

// Takes any JSON value, because some cases need a stored date that is plain text or a number.
nlohmann::json dated(nlohmann::json date) {
    return {{"previous_daily_date", std::move(date)}};
}

TEST(TelemetryOrchestratorCoreTest, PingsAtMostOncePerLocalDay) {
    // In the POSIX notation the sign is reversed: "CET-1" lies one hour ahead of UTC. Fixing the
    // zone makes the local day in the cases independent of the machine.
    const testing::TimeZone zone("CET-1");
    struct Case {
        const char* name;
        std::optional<nlohmann::json> stored;
        std::string now;
        bool pings;
    };
    // What counts is the local calendar day, not the date as written or the hours passed.
    // 12:00+05:00 is 08:00 local time on the same day, so no ping. 00:30+05:00 is 20:30 local time
    // on the 30th, so a ping is due, as it is two minutes later across midnight. An unreadable
    // entry counts as never pinged, and a future date is simply not today.
    const Case cases[] = {
        {"never pinged", std::nullopt, "2025-01-31T09:15:02+01:00", true},
        {"earlier today", dated("2025-01-31T00:00:00+01:00"), "2025-01-31T09:15:02+01:00", false},
        {"today in another offset", dated("2025-01-31T12:00:00+05:00"), "2025-01-31T09:15:02+01:00",
         false},
        {"yesterday in another offset", dated("2025-01-31T00:30:00+05:00"),
         "2025-01-31T09:15:02+01:00", true},
        {"just after midnight", dated("2025-01-30T23:59:00+01:00"), "2025-01-31T00:01:00+01:00",
         true},
        {"a number", nlohmann::json(5), "2025-01-31T09:15:02+01:00", true},
        {"not a date", dated("yesterday"), "2025-01-31T09:15:02+01:00", true},
        {"a date of another type", dated(5), "2025-01-31T09:15:02+01:00", true},
        {"the array form", nlohmann::json::array({"2025-01-31T08:00:00+01:00"}),
         "2025-01-31T09:15:02+01:00", false},
        {"far future", dated("9999-12-31T23:59:59+00:00"), "2025-01-31T09:15:02+01:00", true},
    };
    for (const Case& c : cases) {
        CoreUnderTest test(c.now);
        if (c.stored) {
            ASSERT_TRUE(test.store->set("telemetry", *c.stored).has_value());
        }
        test.core.send_app_daily_ping();

        EXPECT_EQ(test.sent, c.pings ? Actions{"daily-ping"} : Actions{}) << c.name;
        const auto entry = test.store->get("telemetry");
        ASSERT_TRUE(entry.has_value()) << c.name;
        // A ping replaces the entry by an object with the current time, whatever form it had.
        // Without a ping the entry must be untouched, so the array form stays an array. The stored
        // value can be read here because the one case without it does ping.
        const nlohmann::json expected =
            c.pings ? nlohmann::json{{"previous_daily_date", dates::to_rfc3339(at(c.now))}}
                    : *c.stored;
        EXPECT_EQ(*entry, expected) << c.name;
    }
}

TEST(TelemetryOrchestratorCoreTest, TheStartSendsTheInstallEventThenTheDailyPing) {
    const testing::TimeZone zone("CET-1");
    struct Case {
        const char* name;
        InstallState state;
        bool pinged_today;
        Actions sent;
    };
    // The install event goes first and does not depend on the day: an upgrade on a day already
    // pinged still sends "upgraded" and only leaves out the ping. An unchanged version on such a
    // day sends nothing.
    const Case cases[] = {
        {"first start", InstallState::first_run(), false, {"installed", "daily-ping"}},
        {"upgrade on a pinged day", InstallState::updated("0.9.0-80.80"), true, {"upgraded"}},
        {"upgrade", InstallState::updated("0.9.0-80.80"), false, {"upgraded", "daily-ping"}},
        {"same day", InstallState::unchanged(), true, {}},
    };
    for (const Case& c : cases) {
        CoreUnderTest test("2025-01-31T09:15:02+01:00");
        if (c.pinged_today) {
            test.store->set("telemetry", {{"previous_daily_date", "2025-01-31T08:00:00+01:00"}});
        }
        configure::shell_factory::send_startup_telemetry(&test.core, c.state);
        EXPECT_EQ(test.sent, c.sent) << c.name;
    }
}

// The program's components in a fresh home, and a loopback endpoint for their telemetry.
class StartupTelemetryTest : public ::testing::Test {
  protected:
    StartupTelemetryTest() {
        // The route is added before the server starts. The empty handler is enough, since the
        // library then answers with success, and the requests are examined afterwards.
        server.routes().Post("/api/nivra/telemetry",
                             [](const httplib::Request&, httplib::Response&) {});
        server.start();
    }

    configure::AppComponents components(const testing::TempDir& home, bool trace = false) {
        auto engine = EngineFactory::create_with(false, false, trace, 3, "asset://localhost/",
                                                 testing::shared_monitor());
        EXPECT_TRUE(engine.has_value());
        // The two variables point into the test's folder only until this function returns, so the
        // components must settle their paths while they are being created. The folder itself has
        // to outlive the components.
        const testing::ScopedEnv home_env("HOME", home.file("home"));
        const testing::ScopedEnv config_env("XDG_CONFIG_HOME", home.file("config"));
        lib::Options options;
        options.trace = trace;
        return configure::app_factory::create_app_components(
            options, std::make_shared<EngineFactory>(std::move(*engine)));
    }

    configure::app_factory::ServiceEndpoint endpoint() const {
        // The client needs the server's own certificate authority, or it would refuse the TLS
        // connection to the loopback endpoint.
        return {server.url("/api/nivra/telemetry"), TlsServer::ca_file()};
    }

    testing::ClearedProxy no_proxy;
    const testing::ScopedEnv documents{"XDG_DOCUMENTS_DIR", std::nullopt};
    TlsServer server;
};

TEST_F(StartupTelemetryTest, TheSwitchDecidesWhetherAnythingIsSentOrStored) {
    struct Case {
        std::optional<std::string> value;
        bool on;
    };
    // Only the known words for "no" switch telemetry off, and "OFF" shows that capitals are
    // accepted. Another value such as "x", or no value at all, leaves it on.
    const Case cases[] = {{"false", false}, {"0", false}, {"no", false},       {"OFF", false},
                          {"true", true},   {"x", true},  {std::nullopt, true}};
    std::size_t posted = 0;
    for (const Case& c : cases) {
        const std::string name = c.value.value_or("unset");
        const testing::ScopedEnv telemetry("NIVRA_TELEMETRY", c.value);
        // A new home for each case means a new runtime store. With a shared one, the second case
        // that is on would find today's ping already recorded and send one event instead of two.
        const testing::TempDir home;
        const auto app = components(home);
        const testing::LogCapture log(logging::Level::debug);

        auto orchestrator = configure::app_factory::create_telemetry_orchestrator(app, endpoint());
        // With the switch off there is no orchestrator to hand over, and the start-up step must
        // cope with that by logging one line.
        configure::shell_factory::send_startup_telemetry(orchestrator.get(),
                                                         InstallState::first_run());
        orchestrator.reset();

        EXPECT_EQ(log.messages(configure::shell_factory::log_target),
                  c.on ? Actions{} : Actions{"  send_startup_telemetry() - Telemetry disabled."})
            << name;
        const auto entry = app.runtime_store->get("telemetry");
        // Switched off, not even the day of the ping may be stored.
        EXPECT_EQ(entry.has_value(), c.on) << name;
        if (!c.on) {
            continue;
        }
        auto stored = TelemetrySettings::deserialize(*entry);
        ASSERT_TRUE(stored.has_value() && stored->previous_daily_date) << name;
        EXPECT_TRUE(dates::is_today(*stored->previous_daily_date)) << name;

        // The server lives through all cases, so its requests add up: 2, 4 and 6 for the three
        // cases that are on. Posting is not finished when the calls return, hence the wait for the
        // total.
        posted += 2;
        ASSERT_TRUE(testing::eventually([&] { return server.requests().size() == posted; }))
            << name;
        Actions actions;
        for (const auto& request : server.requests()) {
            actions.push_back(nlohmann::json::parse(request.body)["action"]);
        }
        // The wait above guarantees at least two requests, and the last two belong to this case.
        EXPECT_EQ(Actions(actions.end() - 2, actions.end()), (Actions{"installed", "daily-ping"}))
            << name;
    }
}

// With the flag set, the orchestrator and its client are each wrapped in a tracing layer; without
// it neither is, and no trace line appears.
TEST_F(StartupTelemetryTest, TheTraceFlagFramesEachEventAroundTheClientsLines) {
    const testing::ScopedEnv telemetry("NIVRA_TELEMETRY", std::nullopt);
    for (const bool trace : {false, true}) {
        const testing::TempDir home;
        const auto app = components(home, trace);
        const testing::LogCapture log;
        auto orchestrator = configure::app_factory::create_telemetry_orchestrator(app, endpoint());
        orchestrator->send_app_installed();

        EXPECT_EQ(dynamic_cast<TelemetryOrchestratorTrace*>(orchestrator.get()) != nullptr, trace);
        // The client's lines lie between the orchestrator's two, which shows the nesting of the
        // calls. The closing lines end at "duration=", so no measured time is compared.
        const Actions framed = {"b    >>  telemetry_orchestrator.send_app_installed",
                                "b    >>  telemetry_manager.send",
                                "b    <<  telemetry_manager.send duration=",
                                "b    <<  telemetry_orchestrator.send_app_installed duration="};
        EXPECT_EQ(layer_test::trace_lines(log), trace ? framed : Actions{});
        const auto feedback = configure::app_factory::create_feedback_manager(app);
        EXPECT_EQ(dynamic_cast<const feedback::FeedbackManagerTrace*>(feedback.get()) != nullptr,
                  trace);
    }
    // Each pass sends a single event directly, without the daily ping, so two passes make two
    // requests. Tracing must not add or swallow one.
    ASSERT_TRUE(testing::eventually([&] { return server.requests().size() == 2; }));
}

}  // namespace
}  // namespace nivra::telemetry
