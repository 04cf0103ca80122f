/*
 * Checks the exact texts that the open commands show in dialogs and write to the log, and the JSON
 * form of an import error. Each dialog case runs one show function against a fake shell of its own
 * and then compares the recorded dialogs and log records. The JSON cases need no shell, as they
 * only turn an error value into text.
 */
#include "app_desktop_nivra/modules/open/show_response.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/fake_shell.h"
#include "testing/log_capture.h"

namespace nivra::open {
namespace {

using shell::AppHandle;
using shell::MessageDialog;
using shell::MessageKind;
using show_response::ImportError;
using show_response::log_target;

TEST(ShowResponseTest, DialogTexts) {
    struct Case {
        const char* name;
        std::function<void(const AppHandle&)> show;
        std::string message;
        std::vector<std::string> log;
    };
    // Only the first two cases expect a log line. For the read error the two texts differ: the
    // dialog puts the path in quotes, the log line does not. For the link error the same text
    // serves both, with "open_document(): " in front in the log. The other six cases show a dialog
    // and must log nothing.
    const std::vector<Case> cases = {
        {"read error",
         [](const AppHandle& app) {
             show_response::show_read_error(app, "Open Document",
                                            {SourceError::not_found(), "/n/a.nivra"});
         },
         "Read error: '/n/a.nivra'",
         {"open_document(): Read error: /n/a.nivra"}},
        {"link error",
         [](const AppHandle& app) {
             show_response::show_message(app, "Open Document", LinkError::not_found("a.nivra"));
         },
         "Not found: 'a.nivra'",
         {"open_document(): Not found: 'a.nivra'"}},
        {"executable refused",
         [](const AppHandle& app) {
             show_response::show_executable_refused(app, "Open Document", "/d/setup.EXE");
         },
         "Opening an executable file is not allowed.:\n'/d/setup.EXE'",
         {}},
        {"file open failed",
         [](const AppHandle& app) {
             show_response::show_file_open_failed(app, "Open Document", "/d/a.pdf", "no handler");
         },
         "Could not open file: '/d/a.pdf': no handler",
         {}},
        {"app link failed",
         [](const AppHandle& app) {
             show_response::show_app_link_failed(app, "Open Document", "ftp://h/x", "no handler");
         },
         "Could not open app link: 'ftp://h/x': no handler",
         {}},
        {"web link failed",
         [](const AppHandle& app) {
             show_response::show_web_link_failed(app, "Open Document", "https://e.org", "gone");
         },
         "Could not open web link: 'https://e.org': gone",
         {}},
        {"folder not found",
         [](const AppHandle& app) { show_response::show_folder_not_found(app, "Open Document"); },
         "Can not open folder - not found.",
         {}},
        {"web document",
         [](const AppHandle& app) { show_response::show_web_document(app, "Open Document"); },
         "Can not perform this action on a web document.",
         {}},
    };
    // A new shell and a new capture for every case keep earlier dialogs and records out of the
    // comparison.
    for (const auto& c : cases) {
        testing::FakeShellBuilder builder;
        builder.dialogs();
        const auto shell = builder.build_fake();
        const testing::LogCapture log;
        c.show(shell->app());
        // Comparing the whole list also proves that exactly one dialog was shown. Its kind is info
        // in every case, even for a failure.
        EXPECT_EQ(shell->message_dialogs(),
                  (std::vector<MessageDialog>{{MessageKind::info, "Open Document", c.message}}))
            << c.name;
        EXPECT_EQ(log.messages(log_target), c.log) << c.name;
        // The line above looks at one log target only. Counting all records as well catches a
        // message written under a different target.
        EXPECT_EQ(log.records().size(), c.log.size()) << c.name;
    }
}

TEST(ShowResponseTest, ImportErrorJson) {
    // An error without details becomes a plain JSON string, and one with details becomes an object
    // whose single key names the kind. In the last case the byte FF, which cannot occur in UTF-8,
    // is expected as the replacement character U+FFFD, the bytes EF BF BD, with the text around it
    // intact.
    const std::vector<std::pair<ImportError, std::string>> cases = {
        {ImportError::cancelled(), R"("Cancelled")"},
        {ImportError::invalid_path_type(), R"("InvalidPathType")"},
        {ImportError::io_error("disk full"), R"({"IoError":"disk full"})"},
        {ImportError::unspecified("x"), R"({"Unspecified":"x"})"},
        // A file name read from disk need not be UTF-8; the answer still goes out.
        {ImportError::io_error("bad \xFF name"), "{\"IoError\":\"bad \xEF\xBF\xBD name\"}"},
    };
    for (const auto& [error, expected] : cases) {
        EXPECT_EQ(show_response::to_json_text(error), expected);
    }
}

}  // namespace
}  // namespace nivra::open
