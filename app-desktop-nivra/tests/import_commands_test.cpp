/*
 * Runs the two Markdown commands, import into a chosen file and conversion of the clipboard in
 * place, the way a page calls them. Tests script the fake shell's answers and failures first, then
 * invoke the command and compare its answer with the files, windows, dialogs and trace lines it
 * left. Both commands are held to the same text, with convert_markdown as the reference. They
 * differ in how they fail: an import reports to the page alone, while the clipboard command also
 * shows a dialog and writes a log message.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/modules/import/import_orchestrator.h"
#include "dialog_fixture.h"
#include "testing/log_capture.h"

namespace nivra::import::frontend {
namespace {

using nlohmann::json;
using shell::MessageDialog;
using shell::MessageKind;
using testing::DialogFixture;
using testing::LogCapture;
using Lines = std::vector<std::string>;

// The log target under which the clipboard command writes its failures. Messages are picked out by
// this exact text.
constexpr std::string_view all_target = "app_desktop_nivra_lib::controller::frontend::all";

// Headings, emphasis, a link, a list, a task and a table: what an assistant's answer holds.
constexpr std::string_view answer_markdown =
    "# Plan\n\nSome *emphasis* and a [link](https://example.org).\n\n"
    "- one\n- two\n\n- [x] done\n\n| a | b |\n|---|---|\n| 1 | 2 |\n";

// The expected texts show two rules: the final line feed of the Markdown is dropped, and a list
// becomes one pair of tags around all its items, not one pair for each item.
TEST(ConvertMarkdownTest, WritesTheMarkupLanguageWithFullNames) {
    struct Case {
        const char* name;
        const char* markdown;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"heading and paragraph", "# Title\n\ntext\n", "# Title\n\ntext"},
        // The short form would be "<*>".
        {"list", "- one\n- two\n", "<bullet>one\ntwo<>"},
    };
    testing::CommandFixture fixture;
    for (const auto& c : cases) {
        EXPECT_EQ(convert_markdown(fixture.engine(), c.markdown), c.expected) << c.name;
    }
}

TEST(ImportMarkdownTest, ReplacesTheChosenFileAndOpensItInANewWindow) {
    DialogFixture fixture;
    // An existing file with other content, so the test shows that the import replaces it rather
    // than appending or refusing.
    const auto target = fixture.files().write("plan.nivra", "# Old plan\n");
    fixture.shell().answer_save_file(target);
    const LogCapture log;
    const auto answer = fixture.invoke("import_markdown", json{{"content", answer_markdown}});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    // The expected text comes from the same converter, so this checks that the command writes its
    // result unchanged. The form of the markup itself is checked in the test above.
    EXPECT_EQ(fixture.files().read("plan.nivra"),
              convert_markdown(fixture.commands().engine(), answer_markdown));
    // The capital letter matches the heading "# Plan" and not the file name plan.nivra. The old
    // content was headed "Old plan", so the window was opened on the new text.
    EXPECT_EQ(fixture.window_titles(), Lines{"Plan"});
    EXPECT_EQ(DialogFixture::command_lines(log),
              (Lines{"b   >>>> import_markdown.import_markdown",
                     "b   <<<< import_markdown.import_markdown"}));
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
}

TEST(ImportMarkdownTest, FailuresReachThePageOnly) {
    struct Case {
        const char* name;
        std::string chosen;
        // A failed write is rejected with an object that names the error kind, a target that is
        // not a local file with a bare string.
        json rejection;
    };
    DialogFixture fixture;
    // file only gives a path, so the folder is made here. It already has the document extension,
    // so the write goes to exactly this path and fails because a folder is there.
    const auto folder = fixture.files().file("folder.nivra");
    std::filesystem::create_directory(folder);
    const std::vector<Case> cases = {
        {"a folder at the target", folder, json{{"IoError", "Is a directory (os error 21)"}}},
        {"a web address", "https://example.org/plan.nivra", "InvalidPathType"},
        {"another scheme", "ftp://example.org/plan.nivra", "InvalidPathType"},
    };
    for (const auto& c : cases) {
        fixture.shell().answer_save_file(c.chosen);
        const LogCapture log;
        const auto answer = fixture.invoke("import_markdown", json{{"content", "# A\n"}});
        EXPECT_FALSE(answer.ok) << c.name;
        EXPECT_EQ(answer.value, c.rejection) << c.name;
        // The leaving line is written for a rejected import too, so the trace does not tell
        // success from failure.
        EXPECT_EQ(DialogFixture::command_lines(log),
                  (Lines{"b   >>>> import_markdown.import_markdown",
                         "b   <<<< import_markdown.import_markdown"}))
            << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The folder made above must be the only entry, so a failed import leaves no partial or
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.files().path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
    EXPECT_TRUE(fixture.shell().built_windows().empty());
}

TEST(ImportMarkdownTest, EmptyMarkdownImportsAsTheEmptyDocument) {
    DialogFixture fixture;
    // The chosen name has no extension. The command adds .nivra, as the checks below show.
    fixture.shell().answer_save_file(fixture.files().file("empty"));
    const auto answer = fixture.invoke("import_markdown", json{{"content", ""}});
    EXPECT_TRUE(answer.ok);
    // Empty content still has to create the file, so its existence is checked apart from its
    // content.
    EXPECT_TRUE(std::filesystem::exists(fixture.files().file("empty.nivra")));
    EXPECT_EQ(fixture.files().read("empty.nivra"), "");
}

TEST(ConvertClipboardTest, ClipboardAndImportGiveTheSameText) {
    DialogFixture fixture;
    fixture.shell().set_clipboard(std::string(answer_markdown));
    const LogCapture log;
    // The command takes no arguments: it reads the clipboard and writes its result back there, so
    // a success answers null.
    const auto answer = fixture.invoke("convert_clipboard_markdown_to_nivra");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(DialogFixture::command_lines(log),
              (Lines{"b   >>>> all.convert_clipboard_markdown_to_nivra",
                     "b   <<<< all.convert_clipboard_markdown_to_nivra"}));

    fixture.shell().answer_save_file(fixture.files().file("plan.nivra"));
    // Imports the original Markdown, not the clipboard, which holds converted text by now.
    fixture.invoke("import_markdown", json{{"content", answer_markdown}});
    EXPECT_EQ(fixture.shell().clipboard(), fixture.files().read("plan.nivra"));
    // Without this, two commands that both passed the Markdown through unchanged would satisfy the
    // comparison above.
    EXPECT_NE(fixture.shell().clipboard(), std::string(answer_markdown));
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
}

TEST(ConvertClipboardTest, FailedReadLeavesTheClipboard) {
    struct Case {
        const char* name;
        // No value means a clipboard without text, which counts as a failed read even though the
        // shell reports no error.
        std::optional<std::string> held;
        std::optional<std::string> failure;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"the read fails", "# Kept\n", "the owner went away", "the owner went away"},
        {"no text", std::nullopt, std::nullopt, "The clipboard holds no text."},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, because a scripted failure and the recorded dialogs would
        // otherwise carry over into the next one.
        DialogFixture fixture;
        fixture.shell().set_clipboard(c.held);
        if (c.failure) {
            fixture.shell().fail("read_clipboard_text", *c.failure);
        }
        const LogCapture log;
        const auto answer = fixture.invoke("convert_clipboard_markdown_to_nivra");
        EXPECT_FALSE(answer.ok) << c.name;
        // The page and the log get the exact reason, while the dialog shows one fixed sentence for
        // both cases.
        EXPECT_EQ(answer.value, c.reason) << c.name;
        EXPECT_EQ(fixture.shell().clipboard(), c.held) << c.name;
        EXPECT_EQ(fixture.shell().message_dialogs(),
                  (std::vector<MessageDialog>{
                      {MessageKind::info, "Convert Clipboard", "Failed to read clipboard."}}))
            << c.name;
        EXPECT_EQ(log.messages(all_target),
                  Lines{"Failed to read the clipboard: " + c.reason + "."})
            << c.name;
        // A failed read ends the command before its leaving line, so only the entering line is in
        // the trace.
        EXPECT_EQ(DialogFixture::command_lines(log),
                  Lines{"b   >>>> all.convert_clipboard_markdown_to_nivra"})
            << c.name;
    }
}

TEST(ConvertClipboardTest, FailedWriteIsShownAndRejected) {
    DialogFixture fixture;
    fixture.shell().set_clipboard("# Title\n");
    // Only the write is made to fail, so reading and converting succeed first and the failure
    // comes at the last step.
    fixture.shell().fail("write_clipboard_text", "no clipboard owner");
    const LogCapture log;
    const auto answer = fixture.invoke("convert_clipboard_markdown_to_nivra");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "no clipboard owner");
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{
                  {MessageKind::info, "Convert Clipboard", "Failed to write to the clipboard."}}));
    EXPECT_EQ(log.messages(all_target),
              Lines{"Failed to write to the clipboard: no clipboard owner."});
    // Unlike a failed read, a failed write still gets its leaving line.
    EXPECT_EQ(DialogFixture::command_lines(log),
              (Lines{"b   >>>> all.convert_clipboard_markdown_to_nivra",
                     "b   <<<< all.convert_clipboard_markdown_to_nivra"}));
}

}  // namespace
}  // namespace nivra::import::frontend
