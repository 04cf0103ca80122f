/*
 * Runs the commands that open a save or pick dialog against a fake shell and checks what they
 * leave behind. A test queues the dialog's answer first, then invokes the command, then reads the
 * page's answer, the recorded dialogs and windows, the files and the documents directory; with no
 * answer queued the dialog counts as cancelled. A log capture has to exist before the call whose
 * lines it should hold. The trace tells the outcomes apart: the new-file and open commands write
 * their exit line only when they run to the end, not after a cancel or a reported failure. Two
 * tests skip the dispatcher and call the path conversion and the failure dialog directly.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/main_window.h"
#include "dialog_fixture.h"
#include "testing/log_capture.h"

namespace nivra::controller::frontend::main_window {
namespace {

using nlohmann::json;
using shell::MessageDialog;
using shell::MessageKind;
using testing::DialogFixture;
using testing::LogCapture;
using Lines = std::vector<std::string>;

// The exact content of a newly created file. Its heading differs from the file names used below,
// so a window title shows which of the two it was taken from.
constexpr std::string_view new_file_text = "# New Nivra\n";

// The failure step's own lines.
Lines step_lines(const LogCapture& log) {
    // An exit line is cut before its duration. An entry line has none: find then gives npos, and
    // substr keeps the whole line.
    Lines lines;
    for (auto& line : log.messages("trace")) {
        if (line.find("main_window.show_new_file_error") != std::string::npos) {
            lines.push_back(line.substr(0, line.find(" duration=")));
        }
    }
    return lines;
}

// Text without a scheme is a file path and is taken as it stands, even a relative one. A file URL
// is decoded, so "a%20b" becomes "a b", and the host "localhost" counts as this computer. Web
// addresses keep their exact spelling, and the scheme is recognised in capitals too. Everything
// else gives None.
TEST(SourceOfChosenPathTest, EachKindOfChoice) {
    struct Case {
        const char* chosen;
        Source expected;
    };
    const std::vector<Case> cases = {
        {"/docs/notes.nivra", source::File{"/docs/notes.nivra"}},
        {"notes.nivra", source::File{"notes.nivra"}},
        {"file:///docs/a%20b.nivra", source::File{"/docs/a b.nivra"}},
        {"file://localhost/docs/notes.nivra", source::File{"/docs/notes.nivra"}},
        {"http://example.org/notes.nivra", source::Http{"http://example.org/notes.nivra"}},
        {"HTTPS://example.org/Notes.nivra", source::Http{"HTTPS://example.org/Notes.nivra"}},
        // Another computer's file, and a path that an escaped "/" would change.
        {"file://server/docs/notes.nivra", source::None{}},
        {"file:///docs/a%2Fb.nivra", source::None{}},
        {"ftp://example.org/notes.nivra", source::None{}},
        {"mailto:ann@example.org", source::None{}},
    };
    const auto shell = testing::FakeShellBuilder().build_fake();
    for (const auto& c : cases) {
        EXPECT_EQ(source_of_chosen_path(*shell, c.chosen), c.expected) << c.chosen;
    }
    // This shell was built without a fixture, so the test stops its runtime itself, after the last
    // conversion.
    shell->runtime().shutdown();
}

// No answer is queued, so every dialog is cancelled. Two commands treat that as a quiet success
// with null, but the import rejects with "Cancelled", so the page can tell that nothing was saved.
TEST(FileDialogCommandsTest, CancelChangesNothing) {
    struct Case {
        const char* command;
        json arguments;
        testing::PageAnswer expected;
        Lines lines;
    };
    // The expected trace differs as well: the import writes its exit line even when cancelled, the
    // other two stop after their entry line.
    const std::vector<Case> cases = {
        {"new_file_interactive",
         json::object(),
         {true, nullptr},
         {"b   >>>> main_windows.new_file_interactive"}},
        {"open_files_interactive",
         json::object(),
         {true, nullptr},
         {"b   >>>> main_windows.open_files_interactive"}},
        {"import_markdown",
         json{{"content", "# A"}},
         {false, "Cancelled"},
         {"b   >>>> import_markdown.import_markdown", "b   <<<< import_markdown.import_markdown"}},
    };
    // One fixture serves all cases, so the checks after the loop show that none of the three
    // commands left a dialog, a window or a file.
    DialogFixture fixture;
    const auto folder = fixture.app().documents_directory();
    for (const auto& c : cases) {
        // A new capture for each case, so the lines of the command before are not counted again.
        const LogCapture log;
        const auto answer = fixture.invoke(c.command, c.arguments);
        EXPECT_EQ(answer.ok, c.expected.ok) << c.command;
        EXPECT_EQ(answer.value, c.expected.value) << c.command;
        EXPECT_EQ(DialogFixture::command_lines(log), c.lines) << c.command;
    }
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
    EXPECT_TRUE(fixture.shell().built_windows().empty());
    EXPECT_EQ(fixture.app().documents_directory(), folder);
    EXPECT_TRUE(std::filesystem::is_empty(fixture.files().path()));
}

TEST(FileDialogCommandsTest, DialogsStartInTheDocumentsDirectory) {
    DialogFixture fixture;
    const auto folder = fixture.files().path().string();
    // All three are cancelled, but the request for each dialog is recorded first. A cancel leaves
    // the documents directory alone, so the same folder is expected three times. The two save
    // dialogs are compared in the order of these calls.
    fixture.invoke("new_file_interactive");
    fixture.invoke("import_markdown", json{{"content", ""}});
    fixture.invoke("open_files_interactive");

    // Every save dialog gives a typed name without extension ".nivra"; the platform's dialog
    // asks before it replaces a file.
    EXPECT_EQ(fixture.shell().save_file_dialogs(),
              (std::vector<shell::SaveFileDialog>{
                  {"Create Nivra Document",
                   {{"Nivra files", {"nivra", "md"}}},
                   folder,
                   "New.nivra",
                   "nivra"},
                  {"Save To", {{"Nivra files", {"nivra"}}}, folder, std::nullopt, "nivra"},
              }));
    EXPECT_EQ(
        fixture.shell().pick_files_dialogs(),
        (std::vector<shell::OpenFilesDialog>{
            {"Open Nivra Document",
             {{"Nivra files", {"nivra", "niv", "md", "markdown", "log", "logs", "txt", "text"}}},
             folder,
             true},
        }));
}

TEST(FileDialogCommandsTest, NewFileReplacesTheChosenFileAndStartsTheEditor) {
    DialogFixture fixture;
    // The old text is longer than the new one, so a write that did not cut the file off would
    // leave a rest that the comparison below finds.
    const auto path = fixture.files().write("notes/exists.nivra", "# Old\nwith a longer text\n");
    fixture.shell().answer_save_file(path);
    const LogCapture log;
    const auto answer = fixture.invoke("new_file_interactive");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(fixture.files().read("notes/exists.nivra"), new_file_text);
    // The title comes from the file name, "exists" with a capital, and not from the heading "New
    // Nivra" in the file.
    EXPECT_EQ(fixture.window_titles(), Lines{"Exists"});
    const auto requests = fixture.shell().requests();
    // The shell records other requests too, so the editor's is searched for and not compared by
    // position.
    EXPECT_NE(std::find(requests.begin(), requests.end(), "open_in_text_editor " + path),
              requests.end());
    EXPECT_EQ(DialogFixture::command_lines(log),
              (Lines{"b   >>>> main_windows.new_file_interactive",
                     "b   <<<< main_windows.new_file_interactive"}));
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());

    // The next dialog starts in the new file's folder.
    const auto folder = (fixture.files().path() / "notes").string();
    // Success moves the documents directory to the folder of the new file. The second command
    // shows that the value is really used: its dialog, the last one recorded, starts there.
    EXPECT_EQ(fixture.app().documents_directory(), folder);
    fixture.invoke("open_files_interactive");
    EXPECT_EQ(fixture.shell().pick_files_dialogs().back().folder, folder);
}

// The editor is started inside the command, so its failure must be logged before the command's
// exit line. The document itself exists by then, which is why this failure has its own dialog and
// does not keep the command from finishing.
TEST(FileDialogCommandsTest, ExitLineFollowsTheEditorStep) {
    DialogFixture fixture;
    fixture.shell().answer_save_file(fixture.files().file("new.nivra"));
    fixture.shell().fail("open_in_text_editor", "no editor for text");
    const LogCapture log;
    fixture.invoke("new_file_interactive");
    std::vector<std::string> order;
    for (const auto& record : log.records()) {
        // Error records of any target and the exit line go into one list in the order they were
        // logged; two separate lists could not show which came first.
        if (record.level == logging::Level::error ||
            record.message.starts_with("b   <<<< main_windows")) {
            order.push_back(record.message.substr(0, record.message.find(" duration=")));
        }
    }
    EXPECT_EQ(order, (Lines{"Error opening document in editor: id: 0, path: '" +
                                fixture.files().file("new.nivra") +
                                "', editor: 'None'. Error: no editor for text",
                            "b   <<<< main_windows.new_file_interactive"}));
    EXPECT_EQ(
        fixture.shell().message_dialogs(),
        (std::vector<MessageDialog>{{MessageKind::error, "Open in Editor",
                                     "A problem occured when attempting to edit your document."}}));
}

// A name without extension is completed, "notes" to "notes.nivra", while "notes.md" stays as
// typed. Reading the file under the expected name proves where it was created.
TEST(FileDialogCommandsTest, TypedNameWithoutExtensionGetsNivra) {
    struct Case {
        const char* typed;
        const char* created;
    };
    const std::vector<Case> cases = {
        {"notes", "notes.nivra"},
        {"notes.md", "notes.md"},
    };
    for (const auto& c : cases) {
        // A fixture for each case, so exactly one window is expected each time.
        DialogFixture fixture;
        fixture.shell().answer_save_file(fixture.files().file(c.typed));
        fixture.invoke("new_file_interactive");
        EXPECT_EQ(fixture.files().read(c.created), new_file_text) << c.typed;
        EXPECT_EQ(fixture.window_titles().size(), 1U) << c.typed;
        EXPECT_TRUE(fixture.shell().message_dialogs().empty()) << c.typed;
    }
}

// A failed creation is no failure for the page: the command still answers null, and the user
// learns the cause from the dialog alone.
TEST(FileDialogCommandsTest, NewDocumentFailuresShowOneDialog) {
    struct Case {
        std::string chosen;
        std::string text;
        std::string logged;
    };
    DialogFixture fixture;
    // The folder "missing" is not created by the test, nor by the command, so the write fails with
    // system error 2.
    const auto missing_folder = fixture.files().file("missing/new.nivra");
    // Each cause appears in two forms: a sentence for the dialog and a structured form for the
    // log. The first two are turned down by the kind of source, before anything is written.
    const std::vector<Case> cases = {
        {"https://example.org/new.nivra", "Failed to create new document: Invalid path kind: Http",
         R"(Failed to create new document: InvalidKind { kind: "Http" })"},
        {"ftp://example.org/new.nivra", "Failed to create new document: Invalid path kind: None",
         R"(Failed to create new document: InvalidKind { kind: "None" })"},
        {missing_folder,
         "Failed to create new document: Failed to write the document at " + missing_folder +
             ": No such file or directory (os error 2)",
         "Failed to create new document: WriteError { reason: \"No such file or directory (os "
         "error 2)\", path: \"" +
             missing_folder + "\" }"},
    };
    const auto folder = fixture.app().documents_directory();
    for (const auto& c : cases) {
        fixture.shell().answer_save_file(c.chosen);
        const LogCapture log;
        const auto answer = fixture.invoke("new_file_interactive");
        EXPECT_TRUE(answer.ok) << c.chosen;
        EXPECT_EQ(answer.value, nullptr) << c.chosen;
        // The dialogs of earlier cases are still in the list, so the last one belongs to this
        // case. The count after the loop then shows that each case added exactly one.
        EXPECT_EQ(fixture.shell().message_dialogs().back(),
                  (MessageDialog{MessageKind::info, "Couldn't Create New Document", c.text}));
        EXPECT_EQ(log.messages(log_target), Lines{c.logged});
        // The command has no exit line here, while the failure step below is framed on both sides.
        EXPECT_EQ(DialogFixture::command_lines(log),
                  Lines{"b   >>>> main_windows.new_file_interactive"});
        EXPECT_EQ(step_lines(log), (Lines{"b    >>  main_window.show_new_file_error",
                                          "b    <<  main_window.show_new_file_error"}));
    }
    EXPECT_EQ(fixture.shell().message_dialogs().size(), cases.size());
    EXPECT_TRUE(fixture.shell().built_windows().empty());
    EXPECT_EQ(fixture.app().documents_directory(), folder);
}

// A blank path and a file that was written but could not be read back: the dialog cannot
// produce them, the manager can.
TEST(FileDialogCommandsTest, FailuresTheDialogCannotProduce) {
    using namespace document_window::document_open_error;
    DialogFixture fixture;
    // The blank path is shown unchanged: the blank after the colon and the two of the path make
    // three at the end of the expected text.
    show_new_file_error(fixture.shell().app(), InvalidPath{"  "});
    show_new_file_error(fixture.shell().app(),
                        ReadError{SourceError::not_found(), "/docs/new.nivra"});
    // The steps were called directly and not through invoke, so the test itself lets the shell
    // work off what is waiting before it reads the dialogs.
    fixture.shell().pump();
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{
                  {MessageKind::info, "Couldn't Create New Document",
                   "Failed to create new document: The path is invalid:   "},
                  {MessageKind::info, "Couldn't Create New Document",
                   "Failed to create new document: Failed to read the document at "
                   "/docs/new.nivra: Not Found"}}));
}

// The unreadable file stands in the middle, which shows that it neither stops the files after it
// nor closes the one before. The page still gets null, and one dialog lists what failed.
TEST(FileDialogCommandsTest, OpenFilesOpensWhatReadsAndListsTheRest) {
    DialogFixture fixture;
    const auto first = fixture.files().write("docs/first.nivra", "# First\n");
    // Only the path is formed here; no file is written, so reading it gives "not found".
    const auto gone = fixture.files().file("docs/gone.nivra");
    const auto last = fixture.files().write("docs/last.md", "# Last\n");
    fixture.shell().answer_pick_files(Lines{first, gone, last});
    const auto folder = fixture.app().documents_directory();
    const LogCapture log;
    const auto answer = fixture.invoke("open_files_interactive");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(fixture.window_titles(), (Lines{"First", "Last"}));
    EXPECT_EQ(
        fixture.shell().message_dialogs(),
        (std::vector<MessageDialog>{
            {MessageKind::info, "Couldn't Open Documents",
             "Failed to open documents:\n- Failed to read the document at: " + gone + "\n"}}));
    EXPECT_EQ(log.messages(log_target),
              Lines{R"(Failed to open documents: [ReadError { source: NotFound, path: ")" + gone +
                    R"(" }])"});
    // One failure among three files is enough to leave out the exit line, although two windows
    // were opened.
    EXPECT_EQ(DialogFixture::command_lines(log),
              Lines{"b   >>>> main_windows.open_files_interactive"});
    // The documents directory also stays where it was, even though two of the files were opened
    // from another folder.
    EXPECT_EQ(fixture.app().documents_directory(), folder);
}

TEST(FileDialogCommandsTest, OpenedFilesMoveTheDocumentsDirectory) {
    DialogFixture fixture;
    const auto first = fixture.files().write("docs/a b.nivra", "# First\n");
    const auto second = fixture.files().write("other/second.txt", "plain\n");
    // The first choice is a file URL whose "%20" must lead to "a b.nivra", the second a plain
    // path; both forms may come from one dialog.
    fixture.shell().answer_pick_files(
        Lines{"file://" + fixture.files().file("docs/a%20b.nivra"), second});
    const LogCapture log;
    fixture.invoke("open_files_interactive");
    EXPECT_EQ(fixture.window_titles().size(), 2U);
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
    // With files from two folders the first choice decides: "docs" and not "other".
    EXPECT_EQ(fixture.app().documents_directory(), (fixture.files().path() / "docs").string());
    EXPECT_EQ(DialogFixture::command_lines(log),
              (Lines{"b   >>>> main_windows.open_files_interactive",
                     "b   <<<< main_windows.open_files_interactive"}));
}

}  // namespace
}  // namespace nivra::controller::frontend::main_window
