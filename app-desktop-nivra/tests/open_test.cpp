#include "app_desktop_nivra/modules/open/open.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "command_fixture.h"
#include "testing/log_capture.h"

namespace nivra::open {
namespace {

namespace fs = std::filesystem;
using shell::MessageDialog;
using shell::MessageKind;
using testing::CommandFixture;
using testing::FakeShell;
using testing::LogCapture;

// What reached the shell's opener, in order.
std::vector<std::string> opened(const FakeShell& shell) {
    std::vector<std::string> lines;
    for (const auto& line : shell.requests()) {
        for (const auto* prefix :
             {"open_uri ", "open_path ", "launch_program ", "open_in_text_editor "}) {
            if (line.starts_with(prefix)) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// Lets the launchers' tasks finish and shows the dialogs they asked for.
void settle(FakeShell& shell) {
    shell.runtime().shutdown();
    shell.pump();
}

void register_app(CommandFixture& fixture, std::optional<std::string> editor) {
    const auto folder = fixture.files().file("data");
    auto app = std::make_shared<app::WrappedAppArc>(std::make_unique<app::AppCore>(
        app::app_utils::settings_file(folder), app::app_utils::session_file(folder), true));
    // Only the settings in memory matter here; the folder need not exist.
    (void)app->save_user_settings(app::UserSettings{folder, std::move(editor), 1});
    fixture.shell().manage(app);
}

std::string make_file(const CommandFixture& fixture, const std::string& name, bool executable) {
    const auto path = fixture.files().write(name, "x");
    if (executable) {
        fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    }
    return path;
}

std::string make_folder(const CommandFixture& fixture, const std::string& name) {
    const auto path = fixture.files().file(name);
    fs::create_directories(path);
    return path;
}

TEST(OpenTest, ClassesOfRealFiles) {
    enum class Make { file, executable, folder };
    struct Case {
        const char* name;
        Make make;
        ExtensionClass expected;
    };
    const std::vector<Case> cases = {
        {"setup.EXE", Make::file, ExtensionClass::refused},
        {"report.Ps1", Make::file, ExtensionClass::editor},
        {"archive.tar.gz", Make::file, ExtensionClass::system_handler},
        {".bashrc", Make::file, ExtensionClass::system_handler},
        {"README", Make::file, ExtensionClass::system_handler},
        {"x.exe", Make::folder, ExtensionClass::refused},
        {"y.bat", Make::folder, ExtensionClass::editor},
        {"plain folder", Make::folder, ExtensionClass::system_handler},
        {"run", Make::executable, ExtensionClass::refused},
        {"tool.desktop", Make::file, ExtensionClass::refused},
        {"Tool.DESKTOP", Make::file, ExtensionClass::refused},
        {"build.sh", Make::executable, ExtensionClass::editor},
        {"notes.\xC3\x89XE", Make::file, ExtensionClass::system_handler},
        {"odd.\xFF", Make::file, ExtensionClass::system_handler},
    };
    for (const auto& c : cases) {
        CommandFixture fixture;
        const auto path = c.make == Make::folder
                              ? make_folder(fixture, c.name)
                              : make_file(fixture, c.name, c.make == Make::executable);
        EXPECT_EQ(classify(path), c.expected) << c.name;

        const auto result = open_by_kind(fixture.shell().app(), std::nullopt, path);
        std::vector<std::string> expected_requests;
        OpenByKindResult expected_result = open_by_kind_result::Started{};
        switch (c.expected) {
            case ExtensionClass::refused:
                expected_result = open_by_kind_result::Refused{};
                break;
            case ExtensionClass::editor:
                expected_requests = {"open_in_text_editor " + path};
                break;
            case ExtensionClass::system_handler:
                expected_requests = {"open_path " + path};
                break;
        }
        EXPECT_EQ(result, expected_result) << c.name;
        EXPECT_EQ(opened(fixture.shell()), expected_requests) << c.name;
    }
}

TEST(OpenTest, EditorOfTheSettings) {
    struct Case {
        const char* name;
        std::optional<std::string> editor;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"none: the plain-text handler", std::nullopt, "open_in_text_editor {}"},
        {"a program with the path as one argument", "my editor", "launch_program my editor {}"},
    };
    for (const auto& c : cases) {
        CommandFixture fixture;
        register_app(fixture, c.editor);
        const auto id = fixture.open("a b.nivra", "# A\n");
        open_document_in_editor(fixture.shell().app(), id);
        const auto path = fixture.files().file("a b.nivra");
        EXPECT_EQ(opened(fixture.shell()),
                  std::vector<std::string>{fmt::format(fmt::runtime(c.expected), path)})
            << c.name;
        EXPECT_TRUE(fixture.shell().message_dialogs().empty()) << c.name;
    }
}

TEST(OpenTest, EditorThatDoesNotStart) {
    CommandFixture fixture;
    register_app(fixture, "no-such-editor");
    fixture.shell().fail("launch_program", "Failed to execute child process");
    const auto id = fixture.open("a b.nivra", "# A\n");
    const LogCapture log;
    open_document_in_editor(fixture.shell().app(), id);
    EXPECT_EQ(log.records(),
              (std::vector<testing::LogRecord>{
                  {std::string(log_target), logging::Level::error,
                   fmt::format("Error opening document in editor: id: {}, path: '{}', editor: "
                               "'Some(\"no-such-editor\")'. Error: Failed to execute child process",
                               id, fixture.files().file("a b.nivra"))}}));
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{{MessageKind::error, "Open in Editor",
                                           "A problem occured when attempting to edit your "
                                           "document."}}));
}

TEST(OpenTest, DocumentsWithoutAFileOrFolder) {
    CommandFixture fixture;
    const auto reader = fixture.engine().create_document_reader();
    const auto web_id = fixture.engine().documents().write()->add(reader->retrieve_from_text(
        source::Http{"https://example.invalid/notes/page.nivra"}, "# P"));
    struct Case {
        const char* name;
        void (*action)(const shell::AppHandle&, std::uint64_t);
        std::uint64_t id;
        MessageDialog expected;
    };
    const std::vector<Case> cases = {
        {"editor, unknown id",
         open_document_in_editor,
         99,
         {MessageKind::info, "Open in Editor",
          "There is no current document to open in an editor."}},
        {"editor, web document",
         open_document_in_editor,
         web_id,
         {MessageKind::info, "Open in Editor",
          "There is no current document to open in an editor."}},
        {"folder, web document",
         open_document_folder,
         web_id,
         {MessageKind::info, "Open Document Folder",
          "Can not perform this action on a web document."}},
        {"folder, unknown id",
         open_document_folder,
         99,
         {MessageKind::info, "Open Document Folder", "Can not open folder - not found."}},
    };
    for (const auto& c : cases) {
        fixture.shell().clear_requests();
        c.action(fixture.shell().app(), c.id);
        settle(fixture.shell());
        EXPECT_EQ(fixture.shell().message_dialogs().back(), c.expected) << c.name;
        EXPECT_TRUE(opened(fixture.shell()).empty()) << c.name;
    }
}

TEST(OpenTest, FolderOfAFileDocument) {
    CommandFixture fixture;
    make_folder(fixture, "sub dir");
    const auto id = fixture.open("sub dir/a.nivra", "# A\n");
    open_document_folder(fixture.shell().app(), id);
    settle(fixture.shell());
    EXPECT_EQ(opened(fixture.shell()),
              std::vector<std::string>{"open_path " + fixture.files().file("sub dir")});
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());
}

TEST(OpenTest, Links) {
    struct Case {
        const char* name;
        std::function<void(const shell::AppHandle&, const testing::TempDir&)> action;
        std::vector<std::string> opened;
        std::vector<MessageDialog> dialogs;
    };
    const std::string web_only = "only http, https, mailto and tel addresses are opened";
    const std::vector<Case> cases = {
        {"blank address",
         [](const shell::AppHandle& app, const testing::TempDir&) { open_url(app, "   "); },
         {},
         {{MessageKind::info, "Open Link", "Can't open empty weblink."}}},
        {"https address unchanged",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_url(app, "https://example.org/a%26b#x");
         },
         {"open_uri https://example.org/a%26b#x"},
         {}},
        {"mailto address unchanged",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_url(app, "mailto:ann@example.org");
         },
         {"open_uri mailto:ann@example.org"},
         {}},
        {"script address refused",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_url(app, "javascript:alert(1)");
         },
         {},
         {{MessageKind::info, "Open Link",
           "Could not open web link: 'javascript:alert(1)': " + web_only}}},
        {"file address refused as a web link",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_url(app, "file:///etc/passwd");
         },
         {},
         {{MessageKind::info, "Open Link",
           "Could not open web link: 'file:///etc/passwd': " + web_only}}},
        {"web link under the caller's title",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_web_link(app, "Follow", "tel:+123");
         },
         {"open_uri tel:+123"},
         {}},
        {"other scheme handed over unchanged",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_app_link(app, "Open Link", "ftp://h/x");
         },
         {"open_uri ftp://h/x"},
         {}},
        {"file address of a launcher",
         [](const shell::AppHandle& app, const testing::TempDir& files) {
             open_app_link(app, "Open Link", "file://" + files.write("tool.desktop", "x"));
         },
         {},
         {{MessageKind::info, "Open Link",
           "Opening an executable file is not allowed.:\n'{dir}/tool.desktop'"}}},
        {"file address on the path branch",
         [](const shell::AppHandle& app, const testing::TempDir& files) {
             files.write("notes a.txt", "x");
             open_app_link(app, "Open Link", "file://" + files.path().string() + "/notes%20a.txt");
         },
         {"open_path {dir}/notes a.txt"},
         {}},
        {"file address of another computer",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_app_link(app, "Open Link", "file://server/share/a.txt");
         },
         {},
         {{MessageKind::info, "Open Link",
           "Could not open app link: 'file://server/share/a.txt': The file address names "
           "another computer: server"}}},
        {"file address with a NUL",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_app_link(app, "Open Link", "file:///tmp/a%00b.txt");
         },
         {},
         {{MessageKind::info, "Open Link",
           "Could not open app link: 'file:///tmp/a%00b.txt': The URI \"file:///tmp/a%00b.txt\" "
           "contains invalidly escaped characters"}}},
        {"a path under the caller's title",
         [](const shell::AppHandle& app, const testing::TempDir&) {
             open_path(app, "Open File", "/d/setup.exe");
         },
         {},
         {{MessageKind::info, "Open File",
           "Opening an executable file is not allowed.:\n'/d/setup.exe'"}}},
    };
    for (const auto& c : cases) {
        CommandFixture fixture;
        const auto dir = fixture.files().path().string();
        const auto expand = [&dir](std::string text) {
            if (const auto at = text.find("{dir}"); at != std::string::npos) {
                text.replace(at, 5, dir);
            }
            return text;
        };
        c.action(fixture.shell().app(), fixture.files());
        settle(fixture.shell());
        std::vector<std::string> expected_opened;
        for (const auto& line : c.opened) {
            expected_opened.push_back(expand(line));
        }
        std::vector<MessageDialog> expected_dialogs = c.dialogs;
        for (auto& dialog : expected_dialogs) {
            dialog.message = expand(dialog.message);
        }
        EXPECT_EQ(opened(fixture.shell()), expected_opened) << c.name;
        EXPECT_EQ(fixture.shell().message_dialogs(), expected_dialogs) << c.name;
    }
}

TEST(OpenTest, LaunchFailuresShowTheHandlersError) {
    struct Case {
        const char* name;
        const char* operation;
        std::function<void(const shell::AppHandle&)> action;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"path", "open_path",
         [](const shell::AppHandle& app) { open_path(app, "Open", "/d/a.pdf"); },
         "Could not open file: '/d/a.pdf': no handler"},
        {"editor of a script", "open_in_text_editor",
         [](const shell::AppHandle& app) { open_path(app, "Open", "/d/a.sh"); },
         "Could not open file: '/d/a.sh': no handler"},
        {"app link", "open_uri",
         [](const shell::AppHandle& app) { open_app_link(app, "Open", "zoommtg://join"); },
         "Could not open app link: 'zoommtg://join': no handler"},
        {"web link", "open_uri",
         [](const shell::AppHandle& app) { open_web_link(app, "Open", "https://example.org"); },
         "Could not open web link: 'https://example.org': no handler"},
    };
    for (const auto& c : cases) {
        CommandFixture fixture;
        fixture.shell().fail(c.operation, "no handler");
        c.action(fixture.shell().app());
        settle(fixture.shell());
        EXPECT_EQ(fixture.shell().message_dialogs(),
                  (std::vector<MessageDialog>{{MessageKind::info, "Open", c.message}}))
            << c.name;
    }
}

}  // namespace
}  // namespace nivra::open
