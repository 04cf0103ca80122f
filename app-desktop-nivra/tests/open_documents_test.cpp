#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/document/documents.h"
#include "app_desktop_nivra/modules/document_window/manager/document_windows_port.h"
#include "app_desktop_nivra/ui/report_errors.h"
#include "command_fixture.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using document_window::DocumentWindowsPort;
using document_window::OpenDocumentsResult;
using document_window::OpenedDocument;
using nlohmann::json;
using OpenReadError = document_window::document_open_error::ReadError;
using shell::MessageDialog;
using shell::MessageKind;
using testing::CommandFixture;
using testing::LogCapture;

TEST(ReportErrorsTest, OpenErrorsText) {
    struct Case {
        const char* name;
        std::vector<OpenReadError> reads;
        std::vector<LinkError> links;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"one link error", {}, {LinkError::not_found("a.nivra")}, "Not found: 'a.nivra'"},
        {"two read failures",
         {{SourceError::not_found(), "/a.nivra"}, {SourceError::permission_denied(), "/b.nivra"}},
         {},
         "Read error: Not Found\n at path: /a.nivra\nRead error: Permission Denied\n at path: "
         "/b.nivra"},
        {"one of each",
         {{SourceError::not_found(), "/gone.nivra"}},
         {LinkError::not_found("/nope.nivra")},
         "Not found: '/nope.nivra'\nRead error: Not Found\n at path: /gone.nivra"},
        {"nothing", {}, {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::report_errors::open_errors_text(c.reads, c.links), c.expected) << c.name;
    }
}

TEST(ReportErrorsTest, OpenErrorForms) {
    using namespace document_window::document_open_error;
    const OpenReadError gone{SourceError::not_found(), "/gone.nivra"};
    EXPECT_EQ(document_window::to_string(gone), "Read error: Not Found at path: /gone.nivra");
    const std::vector<std::pair<document_window::DocumentOpenError, std::string>> cases = {
        {InvalidKind{"Http"}, R"(InvalidKind { kind: "Http" })"},
        {InvalidPath{" "}, R"(InvalidPath { path: " " })"},
        {gone, R"(ReadError { source: NotFound, path: "/gone.nivra" })"},
        {WriteError{"Permission denied", "/a\"b"},
         R"(WriteError { reason: "Permission denied", path: "/a\"b" })"},
    };
    for (const auto& [error, expected] : cases) {
        EXPECT_EQ(fmt::format("{}", error), expected);
    }
}

TEST(ReportErrorsTest, SpawnedReportReturnsBeforeItsDialog) {
    CommandFixture fixture;
    const LogCapture log;
    ui::report_errors::show_open_errors_if_any_spawned(fixture.shell().app(), {}, {});
    ui::report_errors::show_open_errors_if_any_spawned(fixture.shell().app(), {},
                                                       {LinkError::not_found("x.nivra")});
    // The dialog is requested from a task, and reaches the shell through its main thread,
    // which this test is and has not yet turned.
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
    fixture.shell().runtime().shutdown();
    fixture.shell().pump();
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{
                  {MessageKind::error, "Open Documents", "Not found: 'x.nivra'"}}));
    const auto lines = log.messages("trace");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "b    >>  report_errors.show_open_errors_if_any_spawned");
    EXPECT_EQ(lines[1], "b    >>  report_errors.show_open_errors_if_any_spawned");
    EXPECT_EQ(lines[2].rfind("b    <<  report_errors.show_open_errors_if_any_spawned duration=", 0),
              0U);
}

// Opens the targets whose file name begins with "ok" and fails the others as not found.
class FakeWindows final : public DocumentWindowsPort {
  public:
    OpenDocumentsResult open_documents(const shell::AppHandle&, std::vector<DocumentActual> targets,
                                       std::optional<std::string> label) override {
        std::lock_guard lock(mutex_);
        labels.push_back(label);
        OpenDocumentsResult result;
        for (const auto& target : targets) {
            received.push_back(target);
            const auto path = target.location_or_empty();
            if (std::filesystem::path(path).filename().string().rfind("ok", 0) == 0) {
                result.opened.push_back(
                    OpenedDocument{{result.opened.size() + 4, "Ok", true}, "main"});
            } else {
                result.errors.push_back(OpenReadError{SourceError::not_found(), path});
            }
        }
        return result;
    }

    std::vector<DocumentActual> received;
    std::vector<std::optional<std::string>> labels;

  private:
    std::mutex mutex_;
};

class LoadDocumentsTest : public ::testing::Test {
  protected:
    LoadDocumentsTest() { fixture_.shell().manage<DocumentWindowsPort>(windows_); }

    testing::PageAnswer load(json paths) {
        return fixture_.invoke("load_and_display_documents", json{{"paths", std::move(paths)}});
    }
    std::string file(const std::string& name) { return fixture_.files().write(name, "# A\n"); }
    std::vector<MessageDialog> dialogs() { return fixture_.shell().message_dialogs(); }

    CommandFixture fixture_;
    std::shared_ptr<FakeWindows> windows_ = std::make_shared<FakeWindows>();
};

TEST_F(LoadDocumentsTest, NoPathsNoDialog) {
    const LogCapture log;
    const auto answer = load(json::array());
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_TRUE(dialogs().empty());
    const auto lines = log.messages("trace");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "b   >>>> back.documents.load_document");
    EXPECT_EQ(lines[1], "b    >>  report_errors.show_open_errors_if_any");
    EXPECT_EQ(lines[2].rfind("b   <<<< back.documents.load_document duration=", 0), 0U);
}

TEST_F(LoadDocumentsTest, OpensWhatResolvesAndReportsTheRest) {
    const auto missing = fixture_.files().file("nope.nivra");
    const auto ok = file("ok.nivra");
    const auto answer = load(json::array({missing, ok}));
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, json::parse(R"({"details":{"id":4,"name":"Ok","headings":true},)"
                                        R"("state":{"filter":null,"select":null,"errors":[]}})"));
    EXPECT_EQ(dialogs(), (std::vector<MessageDialog>{{MessageKind::error, "Open Documents",
                                                      "Not found: '" + missing + "'"}}));
    EXPECT_EQ(windows_->labels, (std::vector<std::optional<std::string>>{"main"}));
}

TEST_F(LoadDocumentsTest, LinkErrorsComeBeforeReadFailures) {
    const auto missing = fixture_.files().file("nope.nivra");
    const auto gone = file("gone.nivra");
    const auto answer = load(json::array({gone, missing}));
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(dialogs(),
              (std::vector<MessageDialog>{
                  {MessageKind::error, "Open Documents",
                   "Not found: '" + missing + "'\nRead error: Not Found\n at path: " + gone}}));
}

TEST_F(LoadDocumentsTest, TargetsKeepOrderFilterAndSelection) {
    const auto ok = file("ok.nivra");
    const auto other = file("ok2.nivra");
    const auto failing = file("bad.nivra");
    const auto answer = load(json::array({"  ", ok + ":?tax:#Intro", failing, other}));
    EXPECT_EQ(answer.value.at("state"),
              json::parse(R"({"filter":null,"select":null,"errors":[]})"));
    const std::vector<DocumentActual> expected = {
        {source::File{ok}, "tax", "Intro"},
        {source::File{failing}, std::nullopt, std::nullopt},
        {source::File{other}, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(windows_->received, expected);
}

TEST_F(LoadDocumentsTest, LogsThePathsAtDebugLevel) {
    const LogCapture log;
    load(json::array({"a.nivra", "b.nivra"}));
    EXPECT_EQ(log.messages(controller::frontend::documents::log_target),
              std::vector<std::string>{"  paths: a.nivra, b.nivra"});
}

TEST_F(LoadDocumentsTest, MissingPathsRejectsWithoutTrace) {
    const LogCapture log;
    const auto answer = fixture_.invoke("load_and_display_documents", json::object());
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value,
              "invalid args `paths` for command `load_and_display_documents`: command "
              "load_and_display_documents missing required key paths");
    EXPECT_TRUE(log.messages("trace").empty());
    EXPECT_TRUE(windows_->labels.empty());
}

TEST_F(LoadDocumentsTest, DeletedWorkingDirectoryIsReported) {
    const auto previous = std::filesystem::current_path();
    {
        const testing::TempDir doomed;
        std::filesystem::current_path(doomed.path());
    }
    const auto answer = load(json::array({"a.nivra"}));
    std::filesystem::current_path(previous);
    EXPECT_EQ(answer.value, nullptr);
    EXPECT_EQ(dialogs(), (std::vector<MessageDialog>{{MessageKind::error, "Open Documents",
                                                      "Permission denied: 'Current working "
                                                      "directory'"}}));
}

}  // namespace
}  // namespace nivra
