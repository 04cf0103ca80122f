/*
 * Checks how a command sent by the page reaches its handler and comes back as one answer. Most
 * tests call CommandFixture::invoke with a name and JSON arguments, which goes through the
 * program's own command table. Tests that need raw argument text or a table of their own build a
 * shell::Invocation and pass it to invoke_handler or dispatch; its InvokeReply fulfils a promise,
 * and fixture.wait turns the envelope from the future into a PageAnswer. A LogCapture has to be
 * made before the call whose lines it is to hold.
 */
#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/system.h"
#include "app_desktop_nivra/invoke_handler.h"
#include "command_fixture.h"
#include "testing/log_capture.h"

namespace nivra::lib {
namespace {

using nlohmann::json;
using testing::CommandFixture;
using testing::LogCapture;
using testing::PageAnswer;

// The log target of the dispatcher's own messages, separate from the target that the page's log
// commands write to.
constexpr std::string_view dispatcher_target = "app_desktop_nivra_lib";

// The table is reduced to pairs of name and pool and compared as a whole vector, so a command that
// is added, dropped, moved or given another pool fails the test. A new command has to be entered
// here at the same position as in command_table().
TEST(DispatcherTest, TakesExactlyTheProgramsCommandsEachWithItsPool) {
    const std::vector<std::pair<std::string_view, lib::Run>> expected = {
        {"log", lib::Run::sync},
        {"log_error", lib::Run::sync},
        {"log_warning", lib::Run::sync},
        {"log_trace", lib::Run::sync},
        {"log_metric", lib::Run::sync},
        {"stop_metric", lib::Run::sync},
        {"log_and_clear_metrics", lib::Run::sync},
        {"get_app_settings", lib::Run::sync},
        {"version", lib::Run::sync},
        {"display_version", lib::Run::sync},
        {"document_contents", lib::Run::sync},
        {"document_search", lib::Run::sync},
        {"document_source", lib::Run::sync},
        {"load_and_display_documents", lib::Run::worker},
        {"open_document", lib::Run::worker},
        {"open_document_in_new_window", lib::Run::worker},
        {"open_current_document_in_new_window", lib::Run::worker},
        {"open_link", lib::Run::worker},
        {"open_new_window", lib::Run::worker},
        {"open_document_folder", lib::Run::worker},
        {"open_document_in_editor", lib::Run::worker},
        {"open_url", lib::Run::worker},
        {"document_close_window", lib::Run::worker},
        {"log_documents_internal_state", lib::Run::worker},
        {"new_file_interactive", lib::Run::blocking},
        {"open_files_interactive", lib::Run::blocking},
        {"import_markdown", lib::Run::blocking},
        {"convert_clipboard_markdown_to_nivra", lib::Run::worker},
        {"save_user_settings", lib::Run::worker},
        {"show_app_help", lib::Run::worker},
        {"show_syntax_reference", lib::Run::worker},
        {"show_feedback", lib::Run::worker},
        {"show_import_markdown", lib::Run::worker},
        {"show_main_menu", lib::Run::worker},
        {"send_feedback", lib::Run::blocking},
    };
    std::vector<std::pair<std::string_view, lib::Run>> table;
    for (const auto& command : command_table()) {
        table.emplace_back(command.name, command.run);
    }
    EXPECT_EQ(table, expected);
}

// The name differs from the registered `log` in its capital letter alone, so the test also pins
// that names are matched by case. The empty log shows that the `log` handler did not run with the
// message.
TEST(DispatcherTest, UnknownNameIsLeftToTheShell) {
    CommandFixture fixture;
    const LogCapture log;
    const auto answer = fixture.invoke("Log", json{{"message", "hello"}});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "Command Log not found");
    EXPECT_TRUE(log.messages(controller::frontend::system::log_target).empty());
}

// One call that has to fail while its arguments are read: the command, the JSON object sent, and
// the exact text that the page gets back.
struct ArgumentCase {
    const char* command;
    json arguments;
    std::string rejection;
};

class ArgumentRejectionTest : public ::testing::TestWithParam<ArgumentCase> {};

// Metrics are switched on so that the empty registry at the end has a meaning: it shows that the
// refused call recorded no entry although recording was enabled.
TEST_P(ArgumentRejectionTest, RejectsWithTheArgumentText) {
    CommandFixture fixture({.metrics = true});
    const LogCapture log;
    const auto answer = fixture.invoke(GetParam().command, GetParam().arguments);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, GetParam().rejection);
    // Nothing of the command ran.
    EXPECT_TRUE(log.messages(controller::frontend::system::log_target).empty());
    EXPECT_TRUE(log.messages("trace").empty());
    // The guard is held until the test body ends. The first dereference reaches what it guards,
    // and the arrow leads on from there to the registry's entries.
    auto registry = fixture.engine().metrics_registry()->lock();
    EXPECT_TRUE((*registry)->entries().empty());
}

// The cases go from missing keys over wrong types to faults inside a value. A negative integer is
// an `invalid value`, while a string or a fraction is an `invalid type`. document_search takes its
// document as `id`, so `documentId` leaves a required key missing. In `paths` the faulty element
// is reported: the list with "a" and 1 is refused for its integer 1. An array given for the record
// SubmitFeedback is judged by its length, 2 against 3, and not refused as a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, ArgumentRejectionTest,
    ::testing::Values(
        ArgumentCase{"log_metric", json{{"name", "a"}},
                     "invalid args `durationMs` for command `log_metric`: command log_metric "
                     "missing required key durationMs"},
        ArgumentCase{"document_contents", json{{"documentId", "7"}},
                     "invalid args `documentId` for command `document_contents`: invalid type: "
                     "string \"7\", expected u64"},
        ArgumentCase{"document_contents", json{{"documentId", -1}},
                     "invalid args `documentId` for command `document_contents`: invalid value: "
                     "integer `-1`, expected u64"},
        ArgumentCase{"document_contents", json{{"documentId", 1.5}},
                     "invalid args `documentId` for command `document_contents`: invalid type: "
                     "floating point `1.5`, expected u64"},
        ArgumentCase{"document_search", json{{"documentId", 0}, {"search", "x"}},
                     "invalid args `id` for command `document_search`: command document_search "
                     "missing required key id"},
        ArgumentCase{"log", json{{"message", nullptr}},
                     "invalid args `message` for command `log`: invalid type: null, expected a "
                     "string"},
        ArgumentCase{"load_and_display_documents", json{{"paths", "a.nivra"}},
                     "invalid args `paths` for command `load_and_display_documents`: invalid "
                     "type: string \"a.nivra\", expected a sequence"},
        ArgumentCase{"load_and_display_documents", json{{"paths", json::array({"a", 1})}},
                     "invalid args `paths` for command `load_and_display_documents`: invalid "
                     "type: integer `1`, expected a string"},
        ArgumentCase{"send_feedback", json{{"submitFeedback", json::array({"a", "b"})}},
                     "invalid args `submitFeedback` for command `send_feedback`: invalid length "
                     "2, expected struct SubmitFeedback with 3 elements"},
        ArgumentCase{"open_current_document_in_new_window", json{{"document", "x"}},
                     "invalid args `document` for command `open_current_document_in_new_window`: "
                     "invalid type: string \"x\", expected struct CurrentDocument"}));

// `level` is no argument of `log`, and `version` reads no arguments, so the string "x" passes as a
// documentId here although document_contents refuses a string under the same key.
TEST(DispatcherTest, ExtraKeysAndArgumentsOfVersionsAreIgnored) {
    CommandFixture fixture;
    const LogCapture log;
    const auto logged = fixture.invoke("log", json{{"message", "hi"}, {"level", 3}});
    EXPECT_TRUE(logged.ok);
    // A command with nothing to return still answers the page, with JSON null and ok set.
    EXPECT_EQ(logged.value, nullptr);
    EXPECT_EQ(log.messages(controller::frontend::system::log_target),
              std::vector<std::string>{"hi"});
    const auto version = fixture.invoke("version", json{{"documentId", "x"}});
    EXPECT_TRUE(version.ok);
    // The text is pinned in full, so this literal has to change together with the version that the
    // program reports.
    EXPECT_EQ(version.value, "1.0.0-89");
}

// The second argument of the fixture is false, and the state that the commands take is then not
// registered. The arguments sent are valid, so the rejection comes from the state: its text names
// the key, `engine` or `documentsState`, and the command that asked for it.
TEST(DispatcherTest, UnregisteredStateNamesItsKeyAndCommand) {
    CommandFixture fixture({}, false);
    const auto answer = fixture.invoke("log_trace", json{{"message", "m"}});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "state `engine` of command `log_trace` is not registered");
    const auto contents = fixture.invoke("document_contents", json{{"documentId", 0}});
    EXPECT_EQ(contents.value,
              "state `documentsState` of command `document_contents` is not registered");
}

// The arguments are given as raw text because a parsed json object holds one value for a key, so
// the second `filter` would be lost before the handler saw it. `x` repeats a key too, but it is no
// argument of the command, and the rejection speaks of `document`.
TEST(DispatcherTest, RepeatedRecordFieldInTheRawTextIsRefused) {
    CommandFixture fixture;
    // The reply callback refers to this promise and may run on another thread, so the test waits
    // for the envelope before the promise goes out of scope.
    std::promise<std::string> envelope;
    shell::Invocation invocation(
        "open_current_document_in_new_window",
        R"({"document":{"id":1,"filter":"a","filter":"b"},"x":{"y":1,"y":2}})", "main",
        shell::InvokeReply("open_current_document_in_new_window", "main",
                           [&](std::string text) { envelope.set_value(std::move(text)); }),
        fixture.shell().shared_from_this());
    // True means that the name was found and the call was taken. The refusal of the arguments
    // reaches the page through the reply and not through this result.
    EXPECT_TRUE(invoke_handler(invocation));
    const auto answer = fixture.wait(envelope.get_future());
    EXPECT_EQ(answer.value,
              "invalid args `document` for command `open_current_document_in_new_window`: "
              "duplicate field `filter`");
}

TEST(DispatcherTest, CommandWithoutBodyRejectsFromItsTask) {
    // The fourth member, the body, is left out and stays empty. Such a command is still taken: the
    // page gets the general error text, while the log names the command and the cause.
    const std::vector<Command> table = {{"not_yet", lib::Run::worker, {}}};
    CommandFixture fixture;
    const LogCapture log;
    std::promise<std::string> envelope;
    shell::Invocation invocation(
        "not_yet", "{}", "main",
        shell::InvokeReply("not_yet", "main",
                           [&envelope](std::string text) { envelope.set_value(std::move(text)); }),
        fixture.shell().shared_from_this());
    EXPECT_TRUE(dispatch(invocation, table));
    const auto answer = fixture.wait(envelope.get_future());
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "An internal error occured.");
    EXPECT_EQ(log.messages(dispatcher_target),
              std::vector<std::string>{"command not_yet has no handler yet"});
}

// A body that fails by exception instead of through its result.
CommandResult throwing(const CommandCall&) {
    throw std::runtime_error("broken");
}

// A body that refuses through its result. The JSON in the error is expected to reach the page
// unchanged.
CommandResult io_error(const CommandCall&) {
    return std::unexpected(json{{"IoError", "x"}});
}

// Counts the answers that reach the page.
struct CountingReply {
    // Atomic because the reply can run on a pool thread, while the test reads the count from its
    // own.
    std::atomic<int> answers{0};
    // Set by the first envelope alone. A second set_value would throw std::future_error, so later
    // answers are counted but not stored.
    std::promise<std::string> first;

    // The callback captures `this`, so the struct must stay in place and outlive the reply.
    // fetch_add returns the count before the addition, hence 0 marks the first answer.
    shell::InvokeReply reply(const std::string& command) {
        return shell::InvokeReply(command, "main", [this](std::string envelope) {
            if (answers.fetch_add(1) == 0) {
                first.set_value(std::move(envelope));
            }
        });
    }
};

// Covers an exception in a sync body, the same exception in a worker body, and an error returned
// by a blocking body. An exception is logged with its text and hidden from the page behind the
// general message; a returned error goes to the page as it is and logs nothing.
TEST(DispatcherTest, EveryTakenCallIsAnsweredOnce) {
    const std::vector<Command> table = {
        {"throws_now", lib::Run::sync, {}, throwing},
        {"throws_later", lib::Run::worker, {}, throwing},
        {"refuses", lib::Run::blocking, {}, io_error},
    };
    struct Case {
        const char* command;
        // The rejection value as JSON text.
        const char* rejection;
        // The lines expected under the dispatcher's target; empty where the body returned the
        // error itself.
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"throws_now", R"("An internal error occured.")", {"command throws_now failed: broken"}},
        {"throws_later",
         R"("An internal error occured.")",
         {"command throws_later failed: broken"}},
        {"refuses", R"({"IoError":"x"})", {}},
    };
    for (const auto& c : cases) {
        // Made anew for each case, because the runtime is shut down before the answers are
        // counted.
        CommandFixture fixture;
        const LogCapture log;
        CountingReply counter;
        shell::Invocation invocation(c.command, "{}", "main", counter.reply(c.command),
                                     fixture.shell().shared_from_this());
        EXPECT_TRUE(dispatch(invocation, table)) << c.command;
        const auto answer = fixture.wait(counter.first.get_future());
        // Every task has ended, so a second answer would have come.
        fixture.shell().runtime().shutdown();
        EXPECT_EQ(counter.answers.load(), 1) << c.command;
        EXPECT_FALSE(answer.ok) << c.command;
        EXPECT_EQ(answer.value, json::parse(c.rejection)) << c.command;
        EXPECT_EQ(log.messages(dispatcher_target), c.errors) << c.command;
    }
}

}  // namespace
}  // namespace nivra::lib
