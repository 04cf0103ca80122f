// The program's command dispatcher behind the GTK shell in WebKitGTK, with a real engine: one
// window, one page load, every case reported by the page; every wait is bounded by ten
// seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "app_desktop_nivra/invoke_handler.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "testing/temp_dir.h"
#include "window_shell/gtk_shell.h"
#include "window_shell/json_text.h"

namespace nivra::shell {
namespace {

constexpr auto bound = std::chrono::seconds(10);

std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

SchemeResponse respond(std::string content_type, const std::string& text) {
    SchemeResponse response;
    response.content_type = std::move(content_type);
    response.body.assign(text.begin(), text.end());
    return response;
}

SchemeResponse serve(std::string_view path) {
    if (path == "/index.html") {
        return respond("text/html",
                       "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>"
                       "<h1>Commands</h1><script type=\"module\" src=\"/commands.js\"></script>"
                       "</body></html>");
    }
    if (path == "/commands.js") {
        return respond("text/javascript",
                       read_file(std::filesystem::path(NIVRA_COMMAND_PAGES) / "commands.js"));
    }
    if (path == "/fixture.js") {
        return respond("text/javascript",
                       read_file(std::filesystem::path(NIVRA_SHELL_PAGES) / "fixture.js"));
    }
    SchemeResponse missing;
    missing.status = 404;
    return missing;
}

class CommandsGuiTest : public ::testing::Test {
  protected:
    static bool command(Invocation& invocation) {
        if (invocation.name() != "report") {
            return lib::invoke_handler(invocation);
        }
        const auto arguments = parse_json(invocation.arguments()).value();
        std::lock_guard lock(mutex_);
        reports_[arguments.at("name").get<std::string>()] = arguments.at("value");
        invocation.reply().resolve("null");
        return true;
    }

    // Turns the loop until the page has reported the name.
    static std::optional<nlohmann::json> report(Shell& shell, const std::string& name) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard lock(mutex_);
                if (const auto found = reports_.find(name); found != reports_.end()) {
                    return found->second;
                }
            }
            shell.iterate();
        }
        return std::nullopt;
    }

    static inline std::mutex mutex_;
    static inline std::map<std::string, nlohmann::json> reports_;
};

TEST_F(CommandsGuiTest, PageReachesTheDispatcher) {
    const testing::TempDir files;
    auto engine = EngineFactory::create(false, false, false, 3, "asset://localhost/");
    ASSERT_TRUE(engine);
    const auto reader = engine->create_document_reader();
    const auto loaded = load_utils::load_from_source(
        engine->documents(), *reader,
        Source(source::File{files.write("fixture.nivra", "# A\nalpha\n")}));
    ASSERT_TRUE(loaded);

    GtkShellBuilder builder;
    builder.dialogs().invoke_handler(command);
    ShellContext context;
    context.app_name = "Nivra";
    context.serve_app = serve;
    context.is_allowed = [](std::string_view label, std::string_view) {
        return label.starts_with("main");
    };
    auto built = builder.build(std::move(context));
    ASSERT_TRUE(built) << built.error();
    auto& shell = **built;
    auto shared_engine = std::make_shared<EngineFactory>(std::move(*engine));
    shell.manage(std::make_shared<WrappedDocumentsArc>(shared_engine->documents()));
    shell.manage(shared_engine);

    WindowOptions options;
    options.label = "main";
    options.url = "index.html";
    options.title = "main";
    options.inner_size = LogicalSize{400, 300};
    options.init_script = "const DOCUMENT_ID = " + std::to_string(loaded->id) + ";";
    ASSERT_TRUE(shell.build_window(options));
    ASSERT_TRUE(shell.show_window("main"));

    EXPECT_EQ(report(shell, "display_version"),
              nlohmann::json::parse(R"({"ok":"Nivra 1.0.0-89 beta"})"));
    EXPECT_EQ(report(shell, "unknown"),
              nlohmann::json::parse(R"({"rejected":"Command Log not found"})"));
    EXPECT_EQ(
        report(shell, "contents"),
        nlohmann::json::parse(R"({"ok":[{"id":0,"level":1,"name":"A",)"
                              R"("content":"<section id=\"0\"><h1>A</h1>\nalpha\n</section>"}]})"));
    EXPECT_EQ(report(shell, "feedback"),
              nlohmann::json::parse(
                  R"({"rejected":"invalid args `submitFeedback` for command `send_feedback`: )"
                  R"(invalid length 2, expected struct SubmitFeedback with 3 elements"})"));
    shell.runtime().shutdown();
}

}  // namespace
}  // namespace nivra::shell
