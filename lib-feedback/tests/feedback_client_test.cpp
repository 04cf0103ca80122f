/*
 * Runs the whole feedback client, built by the factory, against a local TLS server that records
 * what it receives. The fixture sets up one route that answers, one that fails with status 500 and
 * one that redirects; the tests then compare the recorded requests, the returned errors, the
 * timings and the log lines. What the server did not record matters as much as what it did: it
 * shows that invalid forms are held back and redirects are not followed.
 */
#include <gtest/gtest.h>

#include "feedback/feedback_factory.h"
#include "feedback/feedback_manager_core.h"
#include "feedback/feedback_manager_meter.h"
#include "feedback/feedback_manager_trace.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/tls_server.h"

namespace nivra::feedback {
namespace {

using namespace std::chrono_literals;
using nivra::testing::RecordedRequest;
using nivra::testing::SilentPort;
using nivra::testing::TlsServer;
using Kind = FeedbackRequestError::Kind;

constexpr std::string_view feedback_path = "/api/nivra/feedback";

AppInfo beta_app() {
    AppInfo app;
    app.name = "Nivra";
    app.version = "1.0.0-89";
    app.profile = "beta";
    app.build_number = "89";
    return app;
}

// The quotes and the newline must come out escaped in the JSON body.
const SubmitFeedback good_form{"ann@example.org", "Hello", "It \"works\"\nwell."};

FeedbackError invalid(std::vector<FieldError> errors) {
    return FeedbackError{ValidationErrors{std::move(errors)}};
}

const FieldError bad_email{"Not a valid email address.", "email"};
const FieldError blank_feedback{"Must not be blank.", "feedback"};

class FeedbackClientTest : public ::testing::Test {
  protected:
    FeedbackClientTest() {
        server.routes().Post(std::string(feedback_path),
                             [](const httplib::Request&, httplib::Response& response) {
                                 response.set_content("thanks", "text/plain");
                             });
        server.routes().Post("/500", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
        });
        server.routes().Post("/moved",
                             [this](const httplib::Request&, httplib::Response& response) {
                                 // The address is built when a request comes in, after the server
                                 // has started. A client that followed a 307 would repeat the
                                 // POST, so an extra request for the feedback path would show up
                                 // in the record.
                                 response.set_redirect(server.url(feedback_path), 307);
                             });
        server.start();
    }

    std::unique_ptr<FeedbackManager> client(const std::string& url,
                                            std::chrono::milliseconds timeout = 5000ms,
                                            const SharedMetrics& metrics = nullptr,
                                            bool trace = false) {
        return feedback_factory::create(beta_app(), url, 0,
                                        static_cast<std::uint32_t>(timeout.count() * 1'000'000),
                                        metrics, trace, TlsServer::ca_file());
    }

    nivra::testing::ClearedProxy no_proxy;
    TlsServer server;
};

TEST_F(FeedbackClientTest, AValidFormIsPostedAsCompactJson) {
    EXPECT_TRUE(
        client(server.url(feedback_path))->send({"ann@example.org", "", "Nice."}).has_value());
    EXPECT_TRUE(client(server.url(feedback_path))->send(good_form).has_value());

    // Read at run time because it differs between machines; the architecture and system name are
    // literals, so the expected body holds only on x86_64 Linux.
    const auto os_version = SystemInfo::current().os_version;
    const std::string identity = R"({"appVersion":"1.0.0-89","appBuild":"89","appProfile":"beta",)"
                                 R"("architecture":"x86_64","os":"linux","osVersion":")" +
                                 os_version + R"(",)";
    const std::string path(feedback_path);
    // Comparing the whole list checks the number and order of the requests and each body byte for
    // byte, key order included.
    EXPECT_EQ(
        server.requests(),
        (std::vector<RecordedRequest>{
            {"POST", path, "application/json",
             identity + R"("email":"ann@example.org","subject":"","message":"Nice."})"},
            {"POST", path, "application/json",
             identity +
                 R"("email":"ann@example.org","subject":"Hello","message":"It \"works\"\nwell."})"}}));
}

TEST_F(FeedbackClientTest, AnInvalidFormIsNeverSent) {
    struct Case {
        const char* name;
        SubmitFeedback form;
        FeedbackError expected;
    };
    const Case cases[] = {
        {"empty form", {}, invalid({bad_email, blank_feedback})},
        {"message of blanks", {"ann@example.org", "s", " \t\n "}, invalid({blank_feedback})},
        {"no at sign", {"ann.example.org", "", "m"}, invalid({bad_email})},
        {"two at signs", {"ann@b@example.org", "", "m"}, invalid({bad_email})},
        {"white space", {"ann @example.org", "", "m"}, invalid({bad_email})},
        {"no point after the at sign", {"ann@example", "", "m"}, invalid({bad_email})},
    };
    // The address is a working route, so a form that slipped past validation would be recorded and
    // fail the last check.
    const auto manager = client(server.url(feedback_path));
    for (const Case& c : cases) {
        EXPECT_EQ(manager->send(c.form), std::unexpected(c.expected)) << c.name;
    }
    EXPECT_EQ(invalid({bad_email, blank_feedback}).to_string(),
              "Validation error: Failed Validation: email: Not a valid email address., feedback: "
              "Must not be blank.");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FeedbackClientTest, TheOutcomeOfThePostIsReported) {
    // Neither port belongs to the recording server, so their cases leave no path in the list
    // checked at the end.
    SilentPort silent;
    SilentPort refusing(SilentPort::Mode::refuses);
    struct Case {
        std::string url;
        std::chrono::milliseconds timeout;
        std::optional<Kind> failure;
    };
    // The 307 counts as sent, since only 400 to 599 is a failure. The silent port gets a short 200
    // ms because that case has to wait its timeout out. A plain http address is reported as a bad
    // request, even though the port is the server's own.
    const Case cases[] = {
        {server.url(feedback_path), 5000ms, std::nullopt},
        {server.url("/moved"), 5000ms, std::nullopt},
        {server.url("/500"), 5000ms, Kind::bad_status},
        {refusing.url(feedback_path), 5000ms, Kind::connection_failed},
        {silent.url(feedback_path), 200ms, Kind::request_timeout},
        {"http://127.0.0.1:" + std::to_string(server.port()) + std::string(feedback_path), 5000ms,
         Kind::bad_request},
    };
    for (const Case& c : cases) {
        auto sent = client(c.url, c.timeout)->send(good_form);
        if (!c.failure) {
            EXPECT_TRUE(sent.has_value()) << c.url;
            continue;
        }
        ASSERT_FALSE(sent.has_value()) << c.url;
        // The pointer is null when the cause is of another kind, such as validation errors, so it
        // must be checked before it is used.
        const auto* request = std::get_if<FeedbackRequestError>(&sent.error().cause);
        ASSERT_NE(request, nullptr) << c.url;
        EXPECT_EQ(request->kind, *c.failure) << c.url << ": " << request->to_string();
    }
    EXPECT_EQ(client(server.url("/500"))->send(good_form),
              std::unexpected(
                  FeedbackError{FeedbackRequestError{Kind::bad_status, "HTTP status 500", 500}}));

    std::vector<std::string> paths;
    for (const auto& request : server.requests()) {
        paths.push_back(request.path);
    }
    // The first three paths come from the table and the second /500 from the send just above. The
    // refused, silent and plain http cases reach no route.
    EXPECT_EQ(paths,
              (std::vector<std::string>{std::string(feedback_path), "/moved", "/500", "/500"}))
        << "the redirect is not followed";
}

TEST_F(FeedbackClientTest, TheFactoryStacksTraceAroundMeterAroundCoreAndLogsNoFormText) {
    for (const layer_test::Stack& stack : layer_test::stacks()) {
        // A null registry tells the factory to leave the meter layer out.
        const auto metrics = stack.metrics ? metrics::create_shared() : nullptr;
        const nivra::testing::LogCapture capture;
        const auto manager = client(server.url(feedback_path), 5000ms, metrics, stack.trace);
        EXPECT_TRUE(manager->send(good_form).has_value()) << stack.name;
        // The blank message fails in the core, beneath both layers, so this send is timed and
        // traced like the first although nothing is posted.
        EXPECT_FALSE(manager->send({good_form.email, "", ""}).has_value()) << stack.name;

        EXPECT_EQ((layer_test::layer_names<FeedbackManagerTrace, FeedbackManagerMeter,
                                           FeedbackManagerCore>(*manager)),
                  stack.layers)
            << stack.name;
        // Each stack sends twice, so the expected timings are those of one send repeated; the
        // trace lines below follow the same pattern.
        const auto once = stack.timings("feedback_manager.send");
        auto timings = once;
        timings.insert(timings.end(), once.begin(), once.end());
        EXPECT_EQ(layer_test::stopped_timings(metrics), timings) << stack.name;
        const auto lines_once = stack.trace_lines("feedback_manager.send");
        auto lines = lines_once;
        lines.insert(lines.end(), lines_once.begin(), lines_once.end());
        EXPECT_EQ(layer_test::trace_lines(capture), lines) << stack.name;
        // These are pieces of the e-mail and of the message text; finding either in a log line
        // means that form data got into the log.
        for (const auto& message : capture.messages()) {
            EXPECT_EQ(message.find("ann@"), std::string::npos) << message;
            EXPECT_EQ(message.find("works"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace nivra::feedback
