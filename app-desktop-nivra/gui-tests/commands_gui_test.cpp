// The program's command dispatcher behind the GTK shell in WebKitGTK, with a real engine: one
// window, one page load, every case reported by the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "gui_shell.h"
#include "testing/temp_dir.h"

namespace nivra::shell {
namespace {

using gui_tests::report;

// A file that cannot be opened gives an empty string. For a page script that shows up later, as
// reports that do not arrive within the bound.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CommandsGuiTest, PageReachesTheDispatcher) {
    // The page and its scripts are registered before the window is built, because a path not yet
    // known is answered with an empty page that reports nothing.
    gui_tests::add_page("/index.html", "text/html",
                        "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>"
                        "<h1>Commands</h1><script type=\"module\" src=\"/commands.js\"></script>"
                        "</body></html>");
    gui_tests::add_page("/commands.js", "text/javascript",
                        read_file(std::filesystem::path(NIVRA_COMMAND_PAGES) / "commands.js"));
    gui_tests::add_page("/fixture.js", "text/javascript",
                        read_file(std::filesystem::path(NIVRA_SHELL_PAGES) / "fixture.js"));

    const testing::TempDir files;
    auto engine = EngineFactory::create(false, false, false, 3, "asset://localhost/");
    ASSERT_TRUE(engine);
    const auto reader = engine->create_document_reader();
    // The document is loaded before the window exists so that its id can be written into the
    // page's init script.
    const auto loaded = load_utils::load_from_source(
        engine->documents(), *reader,
        Source(source::File{files.write("fixture.nivra", "# A\nalpha\n")}));
    ASSERT_TRUE(loaded);

    auto& shell = gui_tests::shell();
    // The engine moves to shared ownership here, so from this line on it is reached through the
    // shared pointer; the earlier result holds a moved-from engine.
    auto shared_engine = std::make_shared<EngineFactory>(std::move(*engine));
    shell.manage(std::make_shared<WrappedDocumentsArc>(shared_engine->documents()));
    shell.manage(shared_engine);

    WindowOptions options;
    options.label = "main";
    options.url = "index.html";
    options.title = "main";
    options.inner_size = LogicalSize{400, 300};
    // The id becomes a constant for the page's scripts: an id of 7 gives "const DOCUMENT_ID = 7;".
    options.init_script = "const DOCUMENT_ID = " + std::to_string(loaded->id) + ";";
    ASSERT_TRUE(shell.build_window(options));
    ASSERT_TRUE(shell.show_window("main"));

    // Reports are kept by name, so the order of these checks need not match the order in which the
    // page finishes its cases. A case that never reports gives an empty optional after the bound,
    // which equals none of the expected values.
    EXPECT_EQ(report("display_version"), nlohmann::json::parse(R"({"ok":"Nivra 1.0.0-89 beta"})"));
    EXPECT_EQ(report("unknown"), nlohmann::json::parse(R"({"rejected":"Command Log not found"})"));
    EXPECT_EQ(
        report("contents"),
        nlohmann::json::parse(R"({"ok":[{"id":0,"level":1,"name":"A",)"
                              R"("content":"<section id=\"0\"><h1>A</h1>\nalpha\n</section>"}]})"));
    EXPECT_EQ(report("feedback"),
              nlohmann::json::parse(
                  R"({"rejected":"invalid args `submitFeedback` for command `send_feedback`: )"
                  R"(invalid length 2, expected struct SubmitFeedback with 3 elements"})"));
    EXPECT_TRUE(shell.close_window("main"));
    // The window may leave the shell only after further turns of the loop, so its absence is
    // awaited rather than checked at once.
    EXPECT_TRUE(gui_tests::turn_until([&] { return !shell.has_window("main"); }));
}

}  // namespace
}  // namespace nivra::shell
