// The command "send_feedback" through the dispatcher: the form checked and posted to a
// loopback endpoint, the dialog that tells the user, the answer the page gets, and the log,
// which never holds the form's text.

#include <gtest/gtest.h>

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/modules/feedback/feedback_orchestrator.h"
#include "command_fixture.h"
#include "feedback/feedback_factory.h"
#include "testing/layers.h"
#include "testing/log_capture.h"
#include "testing/tls_server.h"

namespace nivra {
namespace {

using shell::MessageDialog;
using shell::MessageKind;
using testing::RecordedRequest;
using testing::TlsServer;

// Taken from the orchestrator's own constant, so the filter below and the expected records follow
// if the target's name changes. The message texts, by contrast, are spelled out in each test.
constexpr std::string_view target = feedback::feedback_orchestrator::log_target;

// The records the feedback step wrote, without the trace lines and the dispatcher's.
std::vector<testing::LogRecord> feedback_records(const testing::LogCapture& log) {
    // The log's order is kept, so the tests can compare the whole vector: one record too many, one
    // missing or two swapped makes them fail.
    std::vector<testing::LogRecord> records;
    for (auto& record : log.records()) {
        if (record.target == target) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

// The command's argument is one object named "submitFeedback" with all three fields in it. An
// empty string is still sent as a field, so the tests cover blank values and not absent keys. The
// json library turns a brace list of pairs that start with a string into an object, which happens
// here at both levels.
nlohmann::json form(const std::string& email, const std::string& subject,
                    const std::string& message) {
    return {{"submitFeedback", {{"email", email}, {"subject", subject}, {"message", message}}}};
}

// The shell starts without a feedback client. Each test first calls register_client with the base
// address it wants, and that choice decides whether the posted form is accepted or answered with
// status 500.
class FeedbackCommandTest : public ::testing::Test {
  protected:
    explicit FeedbackCommandTest(testing::RunFlags flags = {}) : fixture(flags) {
        // A handler that sets nothing makes httplib answer 200, which is all the client needs for
        // success. Both routes are in place before start(), so no request can meet a half-filled
        // table.
        server.routes().Post("/api/nivra/feedback",
                             [](const httplib::Request&, httplib::Response&) {});
        // The failing endpoint differs only in its prefix: a client registered with the base
        // server.url("/500") appends the usual path and lands here.
        server.routes().Post(
            "/500/api/nivra/feedback",
            [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        server.start();
    }

    // The client the program registers, posting below `base` on the loopback server.
    void register_client(const std::string& base) { register_client(fixture, base); }
    // Static and given its fixture, so a test can also register the client in a fixture of its
    // own. Metrics and trace come from that fixture's engine, where the tests read them back, and
    // the CA file is the loopback server's, as the client talks TLS to it.
    static void register_client(testing::CommandFixture& into, const std::string& base) {
        const auto& engine = into.engine();
        into.shell().manage(
            std::shared_ptr<feedback::FeedbackManager>(feedback::feedback_factory::create(
                lib::create_app_info(), base + "/api/nivra/feedback", 5, 0,
                engine.metrics_registry(), engine.trace(), TlsServer::ca_file())));
    }

    // Members are built in this order and destroyed in reverse, so this one is there before the
    // fixture and the server and outlasts both.
    testing::ClearedProxy no_proxy;
    testing::CommandFixture fixture;
    TlsServer server;
};

// All three fields are empty, but only the email and the message are reported: a blank subject is
// allowed. The answer joins the failures with ", ", while the dialog gives each its own line.
TEST_F(FeedbackCommandTest, AnInvalidFormIsNotSentAndTheUserIsToldWhatToFix) {
    register_client(server.url());
    const testing::LogCapture log;
    const auto answer = fixture.invoke("send_feedback", form("", "", ""));

    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value,
              "Send Error: Validation error: Failed Validation: email: Not a valid email address., "
              "feedback: Must not be blank.");
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{
                  {MessageKind::info, "Feeback - Send",
                   "Please fix the following:\n\nemail: Not a valid email address.\n"
                   "feedback: Must not be blank."}}));
    // Two records in this order: the general failure at error level, then the validation result at
    // info level without the words "Validation error: ". Neither repeats what was typed.
    EXPECT_EQ(feedback_records(log),
              (std::vector<testing::LogRecord>{{std::string(target), logging::Level::error,
                                                "Feedback.send(): Failed: Validation error: Failed "
                                                "Validation: email: Not a valid email "
                                                "address., feedback: Must not be blank."},
                                               {std::string(target), logging::Level::info,
                                                "Feedback:send() - Failed validation: Failed "
                                                "Validation: email: Not a valid email address., "
                                                "feedback: Must not be blank."}}));
    // Validation comes before any network traffic, so the server must not have seen a request.
    EXPECT_TRUE(server.requests().empty());

    // Two blanks count as an empty message. With a valid address only one failure is left, so the
    // text has no separator. The call comes last because it would add to the dialogs and records
    // compared above.
    EXPECT_EQ(fixture.invoke("send_feedback", form("ann@example.org", "", "  ")).value,
              "Send Error: Validation error: Failed Validation: feedback: Must not be blank.");
}

TEST_F(FeedbackCommandTest, ASentFormAnswersNullAndThanksTheUser) {
    register_client(server.url());
    const testing::LogCapture log;
    const auto answer =
        fixture.invoke("send_feedback", form("ann@example.org", "", "Secret words"));

    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{
                  {MessageKind::info, "Feeback - Send", "Feedback sent. Thanks!"}}));
    // ASSERT and not EXPECT, because the next line reads element 0, which does not exist if
    // nothing was posted.
    ASSERT_EQ(server.requests().size(), 1U);
    // The empty subject is posted as an empty string and not left out. The match includes the
    // comma, so it also expects compact JSON with another field after the subject.
    EXPECT_NE(server.requests()[0].body.find(R"("subject":"",)"), std::string::npos);
    EXPECT_TRUE(log.messages(target).empty());
}

// A refused connection and a bad status take the same way out: the same dialog and the same two
// error lines, which differ only in the cause.
TEST_F(FeedbackCommandTest, ANetworkFailureShowsTheErrorDialogAndLogsTwoErrorLines) {
    // Declared outside the loop so that the port goes on refusing until its case has run.
    testing::SilentPort refusing(testing::SilentPort::Mode::refuses);
    struct Case {
        std::string base;
        // Only the start is compared, since the end of a connection error comes from the system.
        std::string rejection_start;
    };
    const Case cases[] = {
        {refusing.url(), "Send Error: Network error: Connection failed: "},
        {server.url("/500"), "Send Error: Network error: Bad Status 500: HTTP status 500"},
    };
    for (const Case& c : cases) {
        // Each case gets its own shell, because recorded dialogs pile up and each case expects
        // exactly one. From the test class only the server and the proxy setting are used.
        testing::CommandFixture fresh;
        register_client(fresh, c.base);
        const testing::LogCapture log;
        const auto answer =
            fresh.invoke("send_feedback", form("ann@example.org", "s", "Secret words"));

        EXPECT_FALSE(answer.ok) << c.base;
        // Throws if the answer is not a string, so an unexpected success with null ends the test
        // here.
        const std::string rejection = answer.value.get<std::string>();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // "starts with".
        EXPECT_EQ(rejection.rfind(c.rejection_start, 0), 0U) << rejection;
        EXPECT_EQ(fresh.shell().message_dialogs(),
                  (std::vector<MessageDialog>{
                      {MessageKind::error, "Feeback - Send",
                       "Failed to send feedback - network issue. Try again later."}}));
        // The cause is cut from the answer itself, so the log must carry the very text the page
        // got. For the second case it is "Bad Status 500: HTTP status 500".
        const std::string cause =
            rejection.substr(std::string("Send Error: Network error: ").size());
        EXPECT_EQ(feedback_records(log),
                  (std::vector<testing::LogRecord>{
                      {std::string(target), logging::Level::error,
                       "Feedback.send(): Failed: Network error: " + cause},
                      {std::string(target), logging::Level::error,
                       "Feedback:send() - Failed, network error: " + cause}}))
            << c.base;
    }
}

// The flags go into the fixture's constructor, so metrics and trace need a class of their own and
// cannot be switched on inside a test.
class TracedFeedbackCommandTest : public FeedbackCommandTest {
  protected:
    TracedFeedbackCommandTest() : FeedbackCommandTest({.metrics = true, .trace = true}) {}
};

TEST_F(TracedFeedbackCommandTest, TheCommandFramesTheClientsLayersAndNoLineHoldsTheForm) {
    register_client(server.url());
    const testing::LogCapture log;
    // The first form is sent, the second fails validation because "ann@example" has no dot in its
    // domain. Both run through the manager's send, so both must leave the same frames.
    EXPECT_TRUE(
        fixture.invoke("send_feedback", form("ann@example.org", "Subject", "Secret words")).ok);
    EXPECT_FALSE(
        fixture.invoke("send_feedback", form("ann@example", "Subject", "Secret words")).ok);

    // The lines of one call. They end at "duration=" because the helper cuts off the measured
    // number, which changes from run to run.
    const std::vector<std::string> once = {
        "b   >>>> feedback.send_feedback", "b    >>  feedback_manager.send",
        "b    <<  feedback_manager.send duration=", "b   <<<< feedback.send_feedback duration="};
    auto twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(layer_test::trace_lines(log), twice);
    // Only the manager's layer is timed, once per call and also for the rejected form; the
    // command's own frame adds no timing.
    EXPECT_EQ(layer_test::stopped_timings(fixture.engine().metrics_registry()),
              (std::vector<std::string>{"feedback_manager.send", "feedback_manager.send"}));
    // Here the records of every target are searched, trace lines included. "ann@" occurs in both
    // addresses, so the valid and the rejected form are covered.
    for (const auto& record : log.records()) {
        EXPECT_EQ(record.message.find("ann@"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("Secret"), std::string::npos) << record.message;
    }
}

// Uses a bare fixture and no server: the missing client is noticed before the command could check
// or post the form, and the page gets the dispatcher's text as an ordinary rejection.
TEST(FeedbackCommandRegistryTest, WithoutTheClientTheCommandIsRejected) {
    testing::CommandFixture fixture;
    const auto answer = fixture.invoke("send_feedback", form("ann@example.org", "", "m"));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "state `orchestrator` of command `send_feedback` is not registered");
}

}  // namespace
}  // namespace nivra
