/*
 * Drives the call bridge of a FakeShell as a page would and compares the JSON envelopes and page
 * dispatches that come back, text for text. The fixture's call() sends one command and blocks
 * until its envelope arrives, so each step of a test is finished before the next begins. Events
 * are followed both ways: from the shell to pages that listen, and from a page to back-end
 * listeners. The last two tests build an InvokeReply by hand and need no shell.
 */
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_shell.h"
#include "testing/log_capture.h"
#include "window_shell/json_text.h"

namespace nivra::shell {
namespace {

// Program commands of the test: "echo" answers its arguments, "fail" rejects with an error
// record, "drop" never answers, "later" answers from a worker.
bool test_commands(std::shared_ptr<testing::FakeShell>* shell, Invocation& invocation) {
    if (invocation.name() == "echo") {
        invocation.reply().resolve(invocation.arguments());
    } else if (invocation.name() == "fail") {
        invocation.reply().reject(nlohmann::json{{"IoError", "x"}});
    } else if (invocation.name() == "drop") {
        // Moving into a local destroys the invocation at the end of this branch without an answer,
        // which the page must see as the internal error envelope rather than as silence.
        Invocation dropped = std::move(invocation);
    } else if (invocation.name() == "later") {
        (*shell)->runtime().spawn([taken = std::move(invocation)]() mutable {
            // resolve takes JSON text, so the string brings its own quotes; without them it would
            // not parse and the call would be rejected.
            taken.reply().resolve("\"from a worker\"");
        });
    } else {
        return false;
    }
    // True says that the name was taken, not that an answer exists: "drop" returns it without ever
    // replying, and "later" possibly before the worker has replied.
    return true;
}

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler gets the address of shell_, not its value, because shell_ is still empty
        // while make_test_shell runs; "later" reads it only when a call comes in.
        shell_ = make_test_shell(
            [this](Invocation& invocation) { return test_commands(&shell_, invocation); });
    }
    // Lets go of the shell while the fixture is still whole, since the handler points back into
    // it.
    void TearDown() override { shell_.reset(); }

    std::string call(const std::string& label, const std::string& command,
                     const nlohmann::json& arguments = nlohmann::json::object()) {
        auto answer = shell_->invoke(label, command, arguments);
        // Waiting here makes a call answered by a worker as complete on return as one answered in
        // place.
        return shell_->runtime().block_on(std::move(answer));
    }

    std::shared_ptr<testing::FakeShell> shell_;
};

struct CallCase {
    const char* name;
    const char* label;
    const char* command;
    nlohmann::json arguments;
    // Compared as plain text, so key order and spacing count.
    const char* envelope;
};

TEST_F(BridgeTest, AnswersEveryCallOnceInTheEnvelope) {
    // Arguments written as {} become JSON null, not an empty object, so "operation without its
    // argument" shows that null arguments are rejected with a message instead of failing on the
    // lookup.
    const std::vector<CallCase> cases = {
        {"round trip",
         "main",
         "echo",
         {{"documentId", 7}},
         R"({"ok":true,"value":{"documentId":7}})"},
        {"rejection keeps its JSON value",
         "main",
         "fail",
         {},
         R"({"ok":false,"value":{"IoError":"x"}})"},
        {"unknown command", "main", "Nope", {}, R"({"ok":false,"value":"Command Nope not found"})"},
        {"dropped reply",
         "main",
         "drop",
         {},
         R"({"ok":false,"value":"An internal error occured."})"},
        {"answer from a worker", "main", "later", {}, R"({"ok":true,"value":"from a worker"})"},
        {"program commands are open to every window", "settings", "echo", nullptr,
         R"({"ok":true,"value":null})"},
        {"shell operation outside the allow-list",
         "settings",
         "event.listen",
         {{"event", "x"}},
         R"({"ok":false,"value":"Command event.listen not allowed by ACL"})"},
        {"shell operation on the allow-list",
         "main",
         "event.listen",
         {{"event", "x"}},
         R"({"ok":true,"value":null})"},
        {"operation without its argument",
         "main",
         "event.listen",
         {},
         R"({"ok":false,"value":"invalid args `event` for command `event.listen`"})"},
    };
    for (const auto& test : cases) {
        // One shell serves the whole table: the first case for a label builds its window, and
        // later ones pass because the window is already there.
        ASSERT_TRUE(shell_->build_window(window_named(test.label)) ||
                    shell_->has_window(test.label));
        EXPECT_EQ(call(test.label, test.command, test.arguments), test.envelope) << test.name;
    }
}

TEST_F(BridgeTest, WritesOneDebugLinePerAnswer) {
    testing::LogCapture capture(logging::Level::debug);
    // No window has been built, so these calls also show that a label without one is answered and
    // logged.
    call("main", "echo");
    call("main", "Nope");
    const auto lines = capture.messages("window_shell::bridge");
    // Asserted rather than expected, because the checks below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    // Only the beginning is compared, as the time after "in " differs from run to run.
    EXPECT_TRUE(lines[0].starts_with("invoke echo from main: ok in ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("invoke Nope from main: rejected in ")) << lines[1];
}

TEST_F(BridgeTest, EmitsReachListeningPagesOnly) {
    // All three labels begin with "main", which the test shell's allow-list requires for
    // event.listen and event.unlisten.
    for (const char* label : {"main", "main-1", "main-2"}) {
        ASSERT_TRUE(shell_->build_window(window_named(label)));
    }
    call("main", "event.listen", {{"event", "documentRefresh"}});
    call("main-1", "event.listen", {{"event", "documentRefresh"}});
    call("main-1", "event.unlisten", {{"event", "documentRefresh"}});
    call("main-2", "event.listen", {{"event", "mainMenu"}});

    shell_->emit("documentRefresh", 7);
    EXPECT_TRUE(shell_->emit_to("main-2", "mainMenu", "about"));
    // Sending to a window that exists succeeds even if its page does not listen for the event;
    // only an unknown label is an error.
    EXPECT_TRUE(shell_->emit_to("main-1", "mainMenu", "about"));
    EXPECT_EQ(shell_->emit_to("main-9", "mainMenu", "about").error(),
              "no window labelled 'main-9'");

    // "main-1" is absent twice over: it stopped listening for documentRefresh and never listened
    // for mainMenu. Payloads are recorded as JSON text, hence 7 without quotes and "about" with
    // them.
    const std::vector<testing::PageDispatch> expected = {{"main", "documentRefresh", "7"},
                                                         {"main-2", "mainMenu", "\"about\""}};
    EXPECT_EQ(shell_->page_dispatches(), expected);
}

TEST_F(BridgeTest, PageEmitReachesBackEndListeners) {
    ASSERT_TRUE(shell_->build_window(window_named("main")));
    std::vector<std::string> heard;
    const auto id = shell_->listen("main-ready", [&](const PageEvent& event) {
        heard.push_back(event.label + " " + to_json_text(event.payload));
    });
    call("main", "event.emit", {{"event", "main-ready"}, {"payload", {{"id", 1}}}});
    call("main", "event.emit", {{"event", "other"}});
    shell_->unlisten(id);
    call("main", "event.emit", {{"event", "main-ready"}});
    // One entry from three emits: "other" has no listener, and the last "main-ready" comes after
    // unlisten.
    EXPECT_EQ(heard, std::vector<std::string>{R"(main {"id":1})"});
}

TEST_F(BridgeTest, DropReachesPageAndWindowEventHandler) {
    ASSERT_TRUE(shell_->build_window(window_named("main")));
    // The page never calls event.listen here, yet the drop is dispatched to it.
    shell_->inject_window_event(WindowEvent{
        "main", DragDrop{DragDropType::drop, {"/tmp/a b.nivra"}, LogicalPosition{10, 52}}});
    shell_->inject_window_event(WindowEvent{"main", DragDrop{DragDropType::leave, {}, {}}});
    // Keys come out in alphabetical order and coordinates as floating-point numbers, so 10 reads
    // 10.0. The leave event carries neither paths nor position.
    const std::vector<testing::PageDispatch> expected = {
        {"main", "shell.drag-drop",
         R"({"paths":["/tmp/a b.nivra"],"position":{"x":10.0,"y":52.0},"type":"drop"})"},
        {"main", "shell.drag-drop", R"({"type":"leave"})"}};
    EXPECT_EQ(shell_->page_dispatches(), expected);
}

TEST(InvokeReplyTest, EnvelopesNeverThrowOnInvalidUtf8) {
    std::string envelope;
    {
        // The inner block ends the reply's life before the check, so an extra answer sent on
        // destruction would overwrite the envelope and be noticed.
        InvokeReply reply("c", "main", [&](std::string text) { envelope = std::move(text); });
        reply.reject(std::string("bad \xff byte"));
        // The first answer wins: this second one must not replace the rejection.
        reply.resolve("1");
    }
    // The byte 0xFF cannot occur in UTF-8 and is replaced by U+FFFD, whose encoding is EF BF BD.
    EXPECT_EQ(envelope, "{\"ok\":false,\"value\":\"bad \xEF\xBF\xBD byte\"}");
}

TEST(InvokeReplyTest, TextThatIsNotJsonRejects) {
    std::string envelope;
    InvokeReply reply("c", "main", [&](std::string text) { envelope = std::move(text); });
    reply.resolve("{not json");
    // The bridge passes on the JSON library's own message; only its start is compared, so the test
    // does not depend on the rest of the wording.
    EXPECT_TRUE(envelope.starts_with(R"({"ok":false,"value":"[json.exception.parse_error)"))
        << envelope;
}

}  // namespace
}  // namespace nivra::shell
