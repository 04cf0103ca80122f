/*
 * Runs clients built by the factory against a local TLS server and checks what arrives there,
 * since send itself reports nothing about the POST. Most tests send first, then wait in
 * requests_once until the background thread has delivered, and compare the recorded requests.
 * Outcomes of single POSTs are checked by calling post_event directly, and a failing thread start
 * by passing a different task starter to the core. The telemetry thread is shared by the whole
 * process, so it carries over from one test to the next.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "telemetry/telemetry_factory.h"
#include "telemetry/telemetry_manager_core.h"
#include "telemetry/telemetry_manager_meter.h"
#include "telemetry/telemetry_manager_trace.h"
#include "telemetry/telemetry_service.h"
#include "testing/eventually.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/tls_server.h"

namespace nivra::telemetry {
namespace {

using namespace std::chrono_literals;
using nivra::testing::RecordedRequest;
using nivra::testing::SilentPort;
using nivra::testing::TlsServer;

constexpr std::string_view telemetry_path = "/api/nivra/telemetry";

AppInfo beta_app() {
    AppInfo app;
    app.name = "Nivra";
    app.version = "1.0.0-89";
    app.profile = "beta";
    app.build_number = "89";
    return app;
}

// The empty duration is zero, hence "duration":0 in the expected body.
const TelemetryEvent daily_ping{"app", "daily-ping", {}};

// Strips the trace and meter layers to reach the session id. The cast to a reference throws
// std::bad_cast if the innermost layer is not the core.
const TelemetryManagerCore& core_of(const TelemetryManager& manager) {
    return dynamic_cast<const TelemetryManagerCore&>(
        layer_test::innermost<TelemetryManagerTrace, TelemetryManagerMeter>(manager));
}

// The loopback endpoint with the statuses the tests need.
class TelemetryClientTest : public ::testing::Test {
  protected:
    TelemetryClientTest() {
        server.routes().Post(
            std::string(telemetry_path),
            [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        for (int status : {404, 500}) {
            // `status` is captured by value because the handler runs long after the loop variable
            // is gone.
            server.routes().Post("/" + std::to_string(status),
                                 [status](const httplib::Request&, httplib::Response& response) {
                                     response.status = status;
                                 });
        }
        server.routes().Post("/moved",
                             [this](const httplib::Request&, httplib::Response& response) {
                                 // 307 preserves method and body, so a client that followed it
                                 // would repeat the POST at the telemetry path.
                                 response.set_redirect(server.url(telemetry_path), 307);
                             });
        server.start();
    }

    // Uses a timeout of 5 s and the test server's CA file. By default neither metrics nor tracing
    // is on, which leaves the bare core.
    std::unique_ptr<TelemetryManager> client(const std::string& url,
                                             const SharedMetrics& metrics = nullptr,
                                             bool trace = false) {
        return telemetry_factory::create(beta_app(), url, 5, 0, metrics, trace,
                                         TlsServer::ca_file());
    }

    // Waits until `count` requests arrived. The POSTs run one after another, so every
    // event sent before the last counted one is finished too.
    std::vector<RecordedRequest> requests_once(std::size_t count) {
        // A timeout fails the test but still returns what has arrived, so the caller's comparison
        // shows which requests are there.
        EXPECT_TRUE(nivra::testing::eventually([&] { return server.requests().size() >= count; }));
        return server.requests();
    }

    nivra::testing::ClearedProxy no_proxy;
    TlsServer server;
};

TEST_F(TelemetryClientTest, PostsTheEventAsCompactJsonWithTheIdentities) {
    auto manager = client(server.url(telemetry_path));
    ASSERT_TRUE(manager->send(daily_ping).has_value());

    // Compared as text rather than parsed JSON, so key order and the absence of spaces count too.
    // The OS version and session id vary between runs and are therefore taken from the running
    // system and the client.
    const std::string expected = R"({"appVersion":"1.0.0-89","appBuild":"89","appProfile":"beta",)"
                                 R"("architecture":"x86_64","os":"linux","osVersion":")" +
                                 SystemInfo::current().os_version + R"(","sessionId":")" +
                                 core_of(*manager).session_id() +
                                 R"(","category":"app","action":"daily-ping","duration":0})";
    EXPECT_EQ(requests_once(1), (std::vector<RecordedRequest>{{"POST", std::string(telemetry_path),
                                                               "application/json", expected}}));
}

TEST(TelemetryRequestTest, DurationIsWholeMillisecondsAndTextIsEscaped) {
    struct Case {
        EventDuration duration;
        std::uint64_t milliseconds;
    };
    // The remainder is dropped, not rounded: 1 s and 999,999,900 ns give 1000 + 999 = 1999, and
    // the 999,999 ns beyond 2 s add nothing.
    for (const Case& c : {Case{{0, 0}, 0}, Case{{1, 999'999'900}, 1999}, Case{{2, 999'999}, 2000},
                          Case{{0, 1'000'000}, 1}}) {
        auto request = TelemetryRequest::from(beta_app(), {}, "id", {"app", "x", c.duration});
        EXPECT_EQ(nlohmann::json::parse(request.to_json())["duration"], c.milliseconds)
            << c.milliseconds;
    }
    // Covers both kinds of special text: the quote gains a backslash and the byte 0xFF becomes EF
    // BF BD. Those bytes stand in an ordinary literal because a raw string would not interpret the
    // escapes.
    auto quoted =
        TelemetryRequest::from(beta_app(), {"x86_64", "linux", "6.1"}, "id", {"a\"b", "c\xff", {}});
    EXPECT_EQ(
        quoted.to_json(),
        R"({"appVersion":"1.0.0-89","appBuild":"89","appProfile":"beta","architecture":"x86_64",)"
        R"("os":"linux","osVersion":"6.1","sessionId":"id","category":"a\"b","action":"c)"
        "\xef\xbf\xbd"
        R"(","duration":0})");
}

TEST_F(TelemetryClientTest, OneSessionIdPerClientAVersionSevenUuid) {
    // Taken before the clients are built, because the constructor draws the session id.
    const auto before = std::chrono::system_clock::now();
    auto first = client(server.url(telemetry_path));
    auto second = client(server.url(telemetry_path));
    for (int i = 0; i < 3; ++i) {
        first->send(daily_ping);
    }
    second->send(daily_ping);

    std::vector<std::string> ids;
    for (const auto& request : requests_once(4)) {
        ids.push_back(nlohmann::json::parse(request.body)["sessionId"]);
    }
    const std::string id = core_of(*first).session_id();
    // One thread runs the POSTs in the order sent, so the first three ids belong to the first
    // client and the last to the second.
    EXPECT_EQ(ids, (std::vector<std::string>{id, id, id, core_of(*second).session_id()}));
    EXPECT_NE(ids[0], ids[3]);
    for (const auto& text : {ids[0], ids[3]}) {
        EXPECT_TRUE(std::regex_match(
            text,
            std::regex("[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << text;
        // The 48-bit timestamp fills the first twelve hex digits: eight before the first dash and
        // four after it, at offset 9.
        const auto millis = std::stoull(text.substr(0, 8) + text.substr(9, 4), nullptr, 16);
        const auto drawn = std::chrono::system_clock::time_point(std::chrono::milliseconds(millis));
        // The id holds whole milliseconds, so the lower bound is floored as well; otherwise an id
        // drawn at 1000.9 ms, stored as 1000, would seem older than a start at 1000.2 ms.
        EXPECT_GE(drawn, std::chrono::floor<std::chrono::milliseconds>(before)) << text;
        EXPECT_LE(drawn, std::chrono::system_clock::now()) << text;
    }
}

TEST_F(TelemetryClientTest, FailuresAreDroppedQuietlyAndRedirectsAndHttpAreNeverFollowed) {
    SilentPort refusing(SilentPort::Mode::refuses);
    const nivra::testing::LogCapture capture;
    const std::string plain_http =
        "http://127.0.0.1:" + std::to_string(server.port()) + std::string(telemetry_path);
    // Six events are sent but only four requests are expected: the refusing port and the plain
    // HTTP URL leave no record at the server. The working URL comes last, so its arrival means the
    // attempts before it are over.
    for (const std::string& url :
         {refusing.url(telemetry_path), server.url("/404"), server.url("/500"),
          server.url("/moved"), plain_http, server.url(telemetry_path)}) {
        // Each client is a temporary destroyed right after send, which works because the task owns
        // copies of all it needs.
        EXPECT_TRUE(client(url)->send(daily_ping).has_value()) << url;
    }

    std::vector<std::string> paths;
    for (const auto& request : requests_once(4)) {
        paths.push_back(request.path);
    }
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/404", "/500", "/moved", std::string(telemetry_path)}));
    // Failed POSTs write no log line; the core logs only when a task cannot be started.
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(TelemetryClientTest, ThePostReportsItsOutcomeToTheTaskOnly) {
    SilentPort silent;
    struct Case {
        std::string url;
        std::chrono::milliseconds timeout;
        std::expected<void, TelemetryRequestError> expected;
    };
    using Kind = TelemetryRequestError::Kind;
    // A redirect counts as success, as 307 lies below the failing range of 400 to 599. The 200 ms
    // limit bounds the wait for the port that never answers.
    const Case cases[] = {
        {server.url(telemetry_path), 5000ms, {}},
        {server.url("/moved"), 5000ms, {}},
        {server.url("/404"), 5000ms,
         std::unexpected(TelemetryRequestError{Kind::bad_status, "HTTP status 404", 404})},
        {server.url("/500"), 5000ms,
         std::unexpected(TelemetryRequestError{Kind::bad_status, "HTTP status 500", 500})},
        {silent.url(telemetry_path), 200ms,
         std::unexpected(TelemetryRequestError{Kind::request_timeout, ""})},
    };
    for (const Case& c : cases) {
        // Calls post_event on the test's own thread, since send discards this result.
        EXPECT_EQ(telemetry_service::post_event(c.url, "{}", {c.timeout, 0, TlsServer::ca_file()}),
                  c.expected)
            << c.url;
    }
}

// Linux lists one directory per thread under /proc/self/task, with the thread's name in its comm
// file. An entry whose file cannot be read, such as a thread that has just ended, is skipped.
std::size_t threads_named(std::string_view name) {
    std::size_t count = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    while (dirent* entry = ::readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name) {
            ++count;
        }
    }
    ::closedir(tasks);
    return count;
}

TEST_F(TelemetryClientTest, EveryClientSharesTheOneTelemetryThread) {
    for (int i = 0; i < 3; ++i) {
        client(server.url(telemetry_path))->send(daily_ping);
    }
    requests_once(3);
    // The thread may stem from an earlier test in this process; the count must be one either way.
    EXPECT_EQ(threads_named("telemetry"), 1U);
}

TEST(TelemetryManagerCoreTest, ARuntimeThatCannotBeCreatedDropsTheEventWithAnErrorLine) {
    const nivra::testing::LogCapture capture;
    // The lambda captures nothing, so it converts to the plain function pointer the constructor
    // takes. It discards the task, so no connection to the address is attempted.
    TelemetryManagerCore core(beta_app(), SystemInfo::current(), "https://127.0.0.1:1/", 1000ms,
                              std::nullopt, [](telemetry_manager_core::Task) { return false; });

    EXPECT_TRUE(core.send(daily_ping).has_value());
    EXPECT_EQ(capture.records(), (std::vector<nivra::testing::LogRecord>{
                                     {"telemetry::telemetry_manager_core", logging::Level::error,
                                      "Failed to create telemetry runtime."}}));
}

TEST_F(TelemetryClientTest, TheFactoryStacksTraceAroundMeterAroundCore) {
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        // Null metrics stand for a stack without the meter layer, just as a false `trace` leaves
        // out the trace layer.
        const auto metrics = stack.metrics ? metrics::create_shared() : nullptr;
        const nivra::testing::LogCapture capture;
        const auto manager = client(server.url(telemetry_path), metrics, stack.trace);
        // The manager goes away at the end of each round while its POST may still be queued, hence
        // the wait for all of them after the loop.
        EXPECT_TRUE(manager->send(daily_ping).has_value());

        EXPECT_EQ((layer_test::layer_names<TelemetryManagerTrace, TelemetryManagerMeter,
                                           TelemetryManagerCore>(*manager)),
                  stack.layers)
            << stack.name;
        EXPECT_EQ(layer_test::stopped_timings(metrics), stack.timings("telemetry_manager.send"))
            << stack.name;
        EXPECT_EQ(layer_test::trace_lines(capture), stack.trace_lines("telemetry_manager.send"))
            << stack.name;
    }
    // No POST outlives the server.
    requests_once(layer_test::stacks().size());
}

}  // namespace
}  // namespace nivra::telemetry
