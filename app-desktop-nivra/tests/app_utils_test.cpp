/*
 * Checks the functions that locate, read and write the app's YAML files, and the link decoder, by
 * comparing results and log lines. Read tests mostly run tables of texts through `expect_reads`;
 * write tests compare the file's text or read it back. Failures are forced with real system
 * errors, such as a file size limit or a file where a folder belongs. Folder lookups run under
 * scoped environment variables, so they do not depend on the machine.
 */
#include "app_desktop_nivra/app/app_utils.h"

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <expected>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/log_capture.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::app {
namespace {

using testing::LogCapture;
using testing::ScopedEnv;
using testing::TempDir;

constexpr std::string_view target = "app_desktop_nivra_lib::app::app_utils";
constexpr std::string_view yaml_error_prefix = "Error: YAML Error - ";

// Serves as the exact output for a default session and as an input that must read back as the
// defaults.
constexpr const char* default_session_text =
    "window:\n"
    "  monitor: null\n"
    "  x: 100.0\n"
    "  y: 100.0\n"
    "  width: 800.0\n"
    "  height: 600.0\n"
    "  maximized: false\n"
    "zoom: 1.0\n";

template <typename Settings>
struct ReadCase {
    const char* name;
    std::string text;
    // None when the file is invalid.
    std::optional<Settings> expected;
};

// Writes each case's text to `file_name` in a fresh folder and reads the folder's file back
// with `read`: a valid file logs nothing, a rejected one logs one line that starts with
// `failure` and the YAML error.
template <typename Settings, typename Read>
void expect_reads(const std::vector<ReadCase<Settings>>& cases, std::string_view file_name,
                  Read read, const std::string& failure) {
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        dir.write(file_name, test.text);
        LogCapture log;
        EXPECT_EQ(read(dir.path().string()), test.expected);
        const auto messages = log.messages(target);
        if (test.expected) {
            EXPECT_TRUE(messages.empty());
        } else {
            // An assert, not an expect, because `messages[0]` below needs an element. It returns
            // from this function, so the remaining cases are not run after such a failure.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].starts_with(failure + std::string(yaml_error_prefix)))
                << messages[0];
        }
    }
}

TEST(ReadUserSettingsTest, ReadsValidFilesAndRejectsInvalidOnes) {
    // Inside a call, `{}` for the editor means no editor; as the last member of a case it means
    // that the file is rejected.
    const auto settings = [](std::string directory, std::optional<std::string> editor,
                             std::uint64_t schema) {
        return std::optional<UserSettings>(UserSettings{std::move(directory), editor, schema});
    };
    // A plain null, a tilde or nothing after the colon leaves the optional editor empty, while the
    // required directory takes a plain null or 12 as text. The schema must be a plain unsigned
    // integer: a quoted 1, -1 and 1.0 are refused. A repeated key is refused even when both values
    // agree.
    const std::vector<ReadCase<UserSettings>> cases = {
        {"complete", "documents_directory: /d\neditor: vim\nschema: 1\n", settings("/d", "vim", 1)},
        {"unknown key ignored", "theme: [dark]\ndocuments_directory: /d\nschema: 1\n",
         settings("/d", {}, 1)},
        {"editor null", "documents_directory: /d\neditor: null\nschema: 1\n",
         settings("/d", {}, 1)},
        {"editor tilde", "documents_directory: /d\neditor: ~\nschema: 1\n", settings("/d", {}, 1)},
        {"editor empty", "documents_directory: /d\neditor:\nschema: 1\n", settings("/d", {}, 1)},
        {"editor quoted null is text", "documents_directory: /d\neditor: \"null\"\nschema: 1\n",
         settings("/d", "null", 1)},
        {"schema kept", "documents_directory: /d\nschema: 7\n", settings("/d", {}, 7)},
        {"number as directory", "documents_directory: 12\nschema: 1\n", settings("12", {}, 1)},
        {"null as directory", "documents_directory: null\nschema: 1\n", settings("null", {}, 1)},
        {"missing schema", "documents_directory: /d\neditor: vim\n", {}},
        {"missing directory", "schema: 1\n", {}},
        {"repeated key", "documents_directory: /d\nschema: 1\nschema: 1\n", {}},
        {"quoted schema", "documents_directory: /d\nschema: \"1\"\n", {}},
        {"negative schema", "documents_directory: /d\nschema: -1\n", {}},
        {"float schema", "documents_directory: /d\nschema: 1.0\n", {}},
        {"sequence as directory", "documents_directory: [a]\nschema: 1\n", {}},
        {"mapping as editor", "documents_directory: /d\neditor: {a: 1}\nschema: 1\n", {}},
        {"empty file", "", {}},
        {"top level sequence", "- documents_directory\n", {}},
        {"broken yaml", "documents_directory: [\n", {}},
    };
    expect_reads(
        cases, "settings.yaml",
        [](const std::string& folder) {
            return app_utils::read_user_settings(app_utils::settings_file(folder));
        },
        "Error: Failed to parse settings file - ");
}

TEST(ReadUserSettingsTest, NamesTheMissingField) {
    TempDir dir;
    dir.write("settings.yaml", "documents_directory: /d\n");
    LogCapture log;
    EXPECT_EQ(app_utils::read_user_settings(app_utils::settings_file(dir.path().string())),
              std::nullopt);
    EXPECT_EQ(log.messages(target),
              std::vector<std::string>{"Error: Failed to parse settings file - Error: YAML Error - "
                                       "yaml-cpp: error at line 1, column 1: missing field "
                                       "`schema` of struct UserSettings"});
}

TEST(ReadUserSettingsTest, MissingFileYieldsNothingSilently) {
    TempDir dir;
    LogCapture log;
    EXPECT_EQ(app_utils::read_user_settings(app_utils::settings_file(dir.path().string())),
              std::nullopt);
    EXPECT_TRUE(log.records().empty());
}

TEST(ReadUserSettingsTest, UnreadableFileIsLogged) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not UTF-8", "documents_directory: \xff\xfe\nschema: 1\n"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        // The bytes 0xFF and 0xFE cannot occur in UTF-8. This counts as a failed read, not as bad
        // YAML, so the message says IO Error.
        dir.write("settings.yaml", content);
        LogCapture log;
        EXPECT_EQ(app_utils::read_user_settings(app_utils::settings_file(dir.path().string())),
                  std::nullopt);
        const auto messages = log.messages(target);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(
            messages[0].starts_with("Error: Failed to read settings file - Error: IO Error - "))
            << messages[0];
    }
    TempDir dir;
    // A directory with the file's name exists but cannot be read as a file, so it is logged,
    // unlike a missing file. This also works as root, where removed permissions would not stop the
    // read.
    std::filesystem::create_directory(dir.path() / "session.yaml");
    LogCapture log;
    EXPECT_EQ(app_utils::read_session_settings(app_utils::session_file(dir.path().string())),
              std::nullopt);
    const auto messages = log.messages(target);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].starts_with("Error: Failed to read session settings file - Error: IO Error - "))
        << messages[0];
}

TEST(ReadSessionSettingsTest, ReadsValidFilesAndRejectsInvalidOnes) {
    // The fixed 20, 800 and 600 are the values in `window_tail`; change both together.
    const auto session = [](std::optional<std::string> monitor, double x, bool maximized,
                            float zoom) {
        return std::optional<SessionSettings>(
            SessionSettings{Window{std::move(monitor), x, 20.0, 800.0, 600.0, maximized}, zoom});
    };
    // Continues a window after its `x` line, so the two-space indent has to match. `x` comes
    // before it and `maximized` after it, which lets a case leave out or repeat one key and keep
    // the rest valid.
    const std::string window_tail = "  y: 20\n  width: 800.0\n  height: 600.0\n";
    // Integers are taken where a floating-point value is wanted, as in `x: -5` or `zoom: 2`, but a
    // quoted 800 is not. The monitor may be missing, but without `maximized`, `zoom` or the window
    // the whole file is refused; no defaults are filled in.
    const std::vector<ReadCase<SessionSettings>> cases = {
        {"default text", default_session_text, SessionSettings::defaults()},
        {"monitor and integers",
         "window:\n  monitor: DP-1\n  x: -5\n" + window_tail + "  maximized: true\nzoom: 1.25\n",
         session("DP-1", -5.0, true, 1.25f)},
        {"missing monitor", "window:\n  x: 1.5\n" + window_tail + "  maximized: false\nzoom: 2\n",
         session({}, 1.5, false, 2.0f)},
        {"unknown keys",
         "extra: 1\nwindow:\n  x: 0\n  other: [1]\n" + window_tail +
             "  maximized: false\nzoom: 1.0\n",
         session({}, 0.0, false, 1.0f)},
        {"missing maximized", "window:\n  x: 0\n" + window_tail + "zoom: 1.0\n", {}},
        {"quoted width",
         "window:\n  x: 0\n  y: 20\n  width: \"800\"\n  height: 600.0\n  maximized: false\nzoom: "
         "1\n",
         {}},
        {"yes is no boolean",
         "window:\n  x: 0\n" + window_tail + "  maximized: yes\nzoom: 1.0\n",
         {}},
        {"repeated key in window",
         "window:\n  x: 0\n  x: 1\n" + window_tail + "  maximized: false\nzoom: 1.0\n",
         {}},
        {"missing zoom", "window:\n  x: 0\n" + window_tail + "  maximized: false\n", {}},
        {"missing window", "zoom: 1.0\n", {}},
        {"window not a mapping", "window: 5\nzoom: 1.0\n", {}},
        {"empty file", "", {}},
        {"comment only", "# nothing\n", {}},
    };
    expect_reads(
        cases, "session.yaml",
        [](const std::string& folder) {
            return app_utils::read_session_settings(app_utils::session_file(folder));
        },
        "Error: Failed to parse session settings file - ");
}

TEST(WriteSettingsTest, WritesTheExactFileShapes) {
    TempDir dir;
    const auto folder = (dir.path() / "new" / "Nivra").string();
    app_utils::write_session_settings(app_utils::session_file(folder), SessionSettings::defaults());
    EXPECT_TRUE(app_utils::write_user_settings(app_utils::settings_file(folder),
                                               UserSettings{"/home/ann/Nivra", std::nullopt, 1}));
    EXPECT_EQ(dir.read("new/Nivra/session.yaml"), default_session_text);
    EXPECT_EQ(dir.read("new/Nivra/settings.yaml"),
              "documents_directory: /home/ann/Nivra\neditor: null\nschema: 1\n");
}

TEST(WriteSettingsTest, RoundTripsValues) {
    // The monitor "null" and the empty one must come back as text and not as a missing monitor,
    // and the colon in `DP-1: left` must not start a mapping. 1.0 / 3.0 needs enough digits:
    // 0.333333 would read back as another double and fail the comparison.
    const std::vector<SessionSettings> sessions = {
        {Window{"null", 0.1, -0.0, 800.0, 1e300, true}, 1.25f},
        {Window{"", 1.0 / 3.0, 100.0, 800.5, 600.0, false}, 0.1f},
        {Window{"DP-1: left", 100.0, 100.0, 800.0, 600.0, false}, 3.0f},
    };
    for (const auto& session : sessions) {
        TempDir dir;
        const auto location = app_utils::session_file(dir.path().string());
        app_utils::write_session_settings(location, session);
        EXPECT_EQ(app_utils::read_session_settings(location), session) << dir.read("session.yaml");
    }
    // These texts can turn into other YAML when left unquoted: "null" or "~" as the editor would
    // be read back as no editor, and the colon and space in the last directory would mark a key.
    const std::vector<UserSettings> settings = {
        {"/home/ann/Nivra", "code --wait", 1},
        {"true", "12", 1},
        {"", "null", 7},
        {"C:\\notes: \"quoted\"", "~", 1},
    };
    for (const auto& record : settings) {
        TempDir dir;
        const auto location = app_utils::settings_file(dir.path().string());
        EXPECT_TRUE(app_utils::write_user_settings(location, record));
        EXPECT_EQ(app_utils::read_user_settings(location), record) << dir.read("settings.yaml");
    }
    TempDir dir;
    app_utils::write_session_settings(app_utils::session_file(dir.path().string()),
                                      {Window{{}, 100.0, 100.0, 800.0, 600.0, false}, 1.25f});
    EXPECT_NE(dir.read("session.yaml").find("zoom: 1.25\n"), std::string::npos);
}

// Lowers the largest file size this process may write, so that writes fail with EFBIG
// even as root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. It is ignored
        // before the limit is lowered and restored after the limit is lifted, so no write in
        // between can kill the test run.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        // Lowers just the soft limit. The hard limit stays, because an unprivileged process could
        // not raise it again in the destructor.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

TEST(WriteSettingsTest, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string old_text = "documents_directory: /old\neditor: null\nschema: 1\n";
    const auto path = dir.write("settings.yaml", old_text);
    LogCapture log;
    std::expected<void, std::string> written;
    {
        // Eight bytes are fewer than the first key alone, so the write cannot finish. The block
        // ends the limit before the checks, which keeps it away from other files the test program
        // may write.
        FileSizeLimit limit(8);
        written = app_utils::write_user_settings(app_utils::settings_file(dir.path().string()),
                                                 UserSettings{"/a/much/longer/folder", "vim", 1});
    }
    const auto logged = "Error: Failed to write settings file '" + path +
                        "' - Error: IO Error - File too large (os error 27)";
    EXPECT_EQ(dir.read("settings.yaml"), old_text);
    EXPECT_EQ(log.messages(target), std::vector<std::string>{logged});
    EXPECT_EQ(written, std::unexpected(logged)) << "the caller gets the logged text";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1)
        << "the temporary file is removed";
}

TEST(WriteSettingsTest, FolderThatCannotBeCreatedIsLoggedTwice) {
    TempDir dir;
    // A path below a regular file gives error 20, ENOTDIR, for root as well.
    dir.write("blocker", "a file where a folder belongs");
    const auto folder = dir.file("blocker/Nivra");
    LogCapture log;
    // A failed folder creation does not stop the write: it is logged, then the write is tried,
    // fails by itself and adds the second message.
    app_utils::write_session_settings(app_utils::session_file(folder), SessionSettings::defaults());
    EXPECT_EQ(log.messages(target),
              (std::vector<std::string>{
                  "Failed to create directory '" + folder + "': Not a directory (os error 20)",
                  "Error: Failed to write session settings file '" + folder +
                      "/session.yaml' - Error: IO Error - Not a directory (os error 20)"}));
}

struct FolderCase {
    const char* name;
    std::optional<std::string> user_dirs;  // content of user-dirs.dirs
    std::string expected;
};

TEST(DefaultDocumentsDirectoryTest, PrefersTheDocumentsFolderThenHome) {
    // The quotes are removed, `$HOME` is replaced and an escaped quote becomes a plain one, then
    // `/Nivra` is appended: `$HOME/Docs` gives `/home/ann/Docs/Nivra`. A relative folder or a
    // missing entry falls back to HOME.
    const std::vector<FolderCase> cases = {
        {"no user dirs", {}, "/home/ann/Nivra"},
        {"documents below home",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
         "/home/ann/Docs/Nivra"},
        {"absolute documents", "XDG_DOCUMENTS_DIR=\"/srv/my \\\"docs\\\"\"\n",
         "/srv/my \"docs\"/Nivra"},
        {"relative documents ignored", "XDG_DOCUMENTS_DIR=\"docs\"\n", "/home/ann/Nivra"},
        {"no documents entry", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ann/Nivra"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir config;
        if (test.user_dirs) {
            config.write("user-dirs.dirs", *test.user_dirs);
        }
        ScopedEnv home("HOME", "/home/ann");
        ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
        EXPECT_EQ(app_utils::default_documents_directory(), test.expected);
    }
}

TEST(DataFolderTest, FollowsConfigHome) {
    ScopedEnv home("HOME", "/home/ann");
    // An absolute value is used as it is. A missing, empty or relative one falls back to `.config`
    // under HOME, so the data folder does not depend on the working directory.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"/cfg", "/cfg/Nivra"},
        {std::nullopt, "/home/ann/.config/Nivra"},
        {"", "/home/ann/.config/Nivra"},
        {"relative", "/home/ann/.config/Nivra"},
    };
    for (const auto& [config, expected] : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(app_utils::data_folder(), expected);
    }
}

TEST(DecodeLinkTest, DecodesPercentEscapesToUtf8) {
    // Incomplete or non-hex escapes such as `%4` and `%zz` stay as written, and a plus is not a
    // space. If the result would hold a NUL or not be UTF-8, the text comes back unchanged:
    // `a%20b%00` keeps its `%20` too. The last pair passes a length of 6, since a plain literal
    // would end at its NUL byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a%20b%zz%4", "a b%zz%4"},
        {"%C3%A9", "\xc3\xa9"},
        {"%FF", "%FF"},
        {"a+b%2b", "a+b+"},
        {"a%00b", "a%00b"},
        {"a%20b%00", "a%20b%00"},
        {std::string("a\0%20b", 6), std::string("a\0%20b", 6)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(app_utils::decode_link(text), expected) << text;
    }
}

}  // namespace
}  // namespace nivra::app
