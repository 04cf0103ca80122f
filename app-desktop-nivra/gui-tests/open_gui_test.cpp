// The open actions behind the GTK shell, launching for real: a private XDG folder holds two
// recording handlers (plain text, folders) named as defaults in its mimeapps.list, so what
// the desktop would start writes its arguments to a file instead. Every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/open/open.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "testing/fake_shell.h"
#include "testing/log_capture.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"
#include "window_shell/gtk_shell.h"

namespace nivra::open {
namespace {

namespace fs = std::filesystem;
constexpr auto bound = std::chrono::seconds(10);

std::string read_file(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A desktop whose only handlers record their arguments, one per line, after their count.
class RecordingDesktop {
  public:
    RecordingDesktop()
        : data_("XDG_DATA_HOME", (dir_.path() / "data").string()),
          config_("XDG_CONFIG_HOME", (dir_.path() / "config").string()) {
        const auto script = dir_.write("record.sh",
                                       "#!/bin/sh\n"
                                       "name=$1\nshift\n"
                                       "{ echo $#; printf '%s\\n' \"$@\"; } > \"$0.$name.tmp\"\n"
                                       "mv \"$0.$name.tmp\" \"$0.$name\"\n");
        fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
        dir_.write("data/applications/nivra-test-editor.desktop",
                   handler("Editor", script + " editor %f", "text/plain;"));
        dir_.write("data/applications/nivra-test-files.desktop",
                   handler("Files", script + " files %u", "inode/directory;"));
        dir_.write("config/mimeapps.list",
                   "[Default Applications]\n"
                   "text/plain=nivra-test-editor.desktop\n"
                   "inode/directory=nivra-test-files.desktop\n");
    }

    // The arguments the handler got, once it ran.
    std::optional<std::string> recorded(shell::Shell& shell, const std::string& name) const {
        const auto path = dir_.path() / ("record.sh." + name);
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(path)) {
                return read_file(path);
            }
            shell.iterate();
        }
        return std::nullopt;
    }

    const testing::TempDir& files() const { return dir_; }

  private:
    // X-GIO-NoFuse: GIO hands the handler the address it was given rather than a path it
    // derives from it, so the record shows what the shell passed on.
    static std::string handler(const std::string& name, const std::string& exec,
                               const std::string& types) {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec +
               "\nMimeType=" + types + "\nNoDisplay=true\nX-GIO-NoFuse=true\n";
    }

    testing::TempDir dir_;
    testing::ScopedEnv data_;
    testing::ScopedEnv config_;
};

class OpenGuiTest : public ::testing::Test {
  protected:
    // GIO reads the XDG folders once per process, so one desktop serves every test.
    static void SetUpTestSuite() { desktop_ = std::make_unique<RecordingDesktop>(); }
    static void TearDownTestSuite() { desktop_.reset(); }

    void SetUp() override {
        shell::GtkShellBuilder builder;
        builder.dialogs().opener(false);
        auto built = builder.build(shell::ShellContext{});
        ASSERT_TRUE(built) << built.error();
        shell_ = *built;
        auto engine = EngineFactory::create(false, false, false, 3, "");
        ASSERT_TRUE(engine);
        engine_ = std::make_shared<EngineFactory>(std::move(*engine));
        shell_->manage(std::make_shared<WrappedDocumentsArc>(engine_->documents()));
    }
    void TearDown() override {
        if (shell_) {
            shell_->runtime().shutdown();
        }
    }

    shell::AppHandle app() const { return shell::AppHandle(shell_); }

    std::uint64_t open_document(const std::string& path) {
        const auto reader = engine_->create_document_reader();
        const auto loaded =
            load_utils::load_from_source(engine_->documents(), *reader, Source(source::File{path}));
        EXPECT_TRUE(loaded);
        return loaded ? loaded->id : 0;
    }

    void use_editor(std::optional<std::string> editor) {
        const auto folder = files_.file("nivra-data");
        auto wrapped = std::make_shared<app::WrappedAppArc>(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(folder), app::app_utils::session_file(folder), true));
        // Only the settings in memory matter here; the folder need not exist.
        (void)wrapped->save_user_settings(app::UserSettings{folder, std::move(editor), 1});
        shell_->manage(wrapped);
    }

    static inline std::unique_ptr<RecordingDesktop> desktop_;
    std::shared_ptr<shell::Shell> shell_;
    std::shared_ptr<EngineFactory> engine_;
    testing::TempDir files_;
};

TEST_F(OpenGuiTest, PlainTextHandlerGetsThePathAsOneArgument) {
    use_editor(std::nullopt);
    const auto path = files_.write("docs/a b.nivra", "# A\n");
    open_document_in_editor(app(), open_document(path));
    EXPECT_EQ(desktop_->recorded(*shell_, "editor"), "1\n" + path + "\n");
}

TEST_F(OpenGuiTest, EditorThatIsNotInstalled) {
    use_editor("no-such-editor");
    const auto path = files_.write("docs/a b.nivra", "# A\n");
    const auto id = open_document(path);
    const testing::LogCapture log;
    open_document_in_editor(app(), id);
    const auto lines = log.messages(log_target);
    ASSERT_EQ(lines.size(), 1U);
    const auto fixed = "Error opening document in editor: id: " + std::to_string(id) + ", path: '" +
                       path + "', editor: 'Some(\"no-such-editor\")'. Error: ";
    EXPECT_TRUE(lines[0].starts_with(fixed)) << lines[0];
    // The rest is GLib's text, which names the program.
    EXPECT_NE(lines[0].find("no-such-editor", fixed.size()), std::string::npos) << lines[0];
}

TEST_F(OpenGuiTest, FolderReachesItsHandlerAsAFileUri) {
    const auto path = files_.write("sub dir/a.nivra", "# A\n");
    open_document_folder(app(), open_document(path));
    EXPECT_EQ(desktop_->recorded(*shell_, "files"),
              "1\nfile://" + files_.path().string() + "/sub%20dir\n");
}

// The fake shell's conversion stands in for GLib's in the headless tests: both agree.
TEST_F(OpenGuiTest, FileAddressesAsTheFakeShellReadsThem) {
    const auto dir = files_.path().string();
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"file://" + dir + "/notes%20a.txt", dir + "/notes a.txt"},
        {"file:///tmp/%C3%A9t%C3%A9", "/tmp/\xC3\xA9t\xC3\xA9"},
        {"file://localhost/tmp/x", "/tmp/x"},
        {"FILE:///tmp/x", "/tmp/x"},
        {"file://server/share/x", std::nullopt},
        {"file:///tmp/a%00b", std::nullopt},
        {"file:///tmp/a%2Fb", std::nullopt},
        {"file:///tmp/a#b", std::nullopt},
        {"file:relative", std::nullopt},
        {"https://example.org/x", std::nullopt},
    };
    testing::FakeShellBuilder builder;
    const auto fake = builder.build_fake();
    for (const auto& [url, expected] : cases) {
        const auto real = shell_->file_url_to_path(url);
        const auto faked = fake->file_url_to_path(url);
        EXPECT_EQ(real ? std::optional(*real) : std::nullopt, expected) << url;
        EXPECT_EQ(faked ? std::optional(*faked) : std::nullopt, expected) << url;
    }
    EXPECT_EQ(shell_->file_url_to_path("file://server/share/x").error(),
              "The file address names another computer: server");
}

}  // namespace
}  // namespace nivra::open
