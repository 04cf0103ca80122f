#pragma once

// The dispatcher's fixture with the rest of the shared state that the dialog commands take:
// the App over a temporary data folder, whose documents directory is the temporary folder,
// and the real document-window manager. HOME and the XDG configuration folder point into the
// temporary folder, so nothing outside it is touched.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/managed_document_windows.h"
#include "command_fixture.h"
#include "testing/log_capture.h"
#include "testing/scoped_env.h"

namespace nivra::testing {

class DialogFixture {
  public:
    explicit DialogFixture(RunFlags flags = {})
        : home_("HOME", (user_.path() / "home").string()),
          config_("XDG_CONFIG_HOME", (user_.path() / "config").string()),
          commands_(flags),
          app_(std::make_unique<app::AppCore>(
              app::app_utils::settings_file((user_.path() / "data").string()),
              app::app_utils::session_file((user_.path() / "data").string()), false)),
          manager_(
              document_window::document_window_manager_factory::create(commands_.engine(), app_)) {
        app_.set_documents_directory(files().path().string());
        auto& shell = commands_.shell();
        shell.manage(std::make_shared<app::WrappedAppArc>(app_));
        shell.manage(std::make_shared<document_window::WrappedDocumentWindowManager>(manager_));
        shell.manage(std::shared_ptr<document_window::DocumentWindowsPort>(
            std::make_shared<document_window::ManagedDocumentWindows>(manager_)));
        shell.clear_requests();
    }

    CommandFixture& commands() { return commands_; }
    FakeShell& shell() { return commands_.shell(); }
    const app::WrappedAppArc& app() const { return app_; }
    const TempDir& files() const { return commands_.files(); }

    PageAnswer invoke(const std::string& command, const nlohmann::json& arguments = {}) {
        return commands_.invoke(command,
                                arguments.is_null() ? nlohmann::json::object() : arguments);
    }

    // The titles of the windows the shell was asked to build, in order.
    std::vector<std::string> window_titles() {
        std::vector<std::string> titles;
        for (const auto& window : commands_.shell().built_windows()) {
            titles.push_back(window.title);
        }
        return titles;
    }

    // The command's own entry and exit lines, without those of the services it calls.
    static std::vector<std::string> command_lines(const LogCapture& log) {
        std::vector<std::string> lines;
        for (auto& line : log.messages("trace")) {
            if (line.starts_with("b   >>>> ") || line.starts_with("b   <<<< ")) {
                lines.push_back(line.substr(0, line.find(" duration=")));
            }
        }
        return lines;
    }

  private:
    // The user's folders: home, configuration and data, apart from the documents.
    TempDir user_;
    ScopedEnv home_;
    ScopedEnv config_;
    CommandFixture commands_;
    app::WrappedAppArc app_;
    document_window::WrappedDocumentWindowManager manager_;
};

}  // namespace nivra::testing
