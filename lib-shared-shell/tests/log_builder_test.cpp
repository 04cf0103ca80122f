/*
 * Tests how log options become log targets and how the installed targets write. Most tests build a
 * plugin from options and inspect its targets, and two of them also install it and read the file
 * back. Files go to a temporary folder, which bare file names reach through XDG_STATE_HOME.
 * Installing changes logging state shared by the whole process, so those tests restore the level
 * and remove their sinks before they end.
 */
#include "shared_shell/component/log_builder.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::shared_shell {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

// 10 * 1024 * 1024 bytes.
constexpr std::uint64_t ten_mib = 10'485'760;

// One target the builder should produce. The folder may hold a marker because the temporary folder
// is only known once the case runs.
struct ExpectedTarget {
    LogTarget::Kind kind;
    std::string folder;  // "<logs>" stands for the log folder, "<tmp>" for the test folder
    std::string file_name;
    std::optional<FileRotation> rotation;
};

// One set of options and the targets it should give, in order. An empty optional means the option
// is left unset.
struct TargetCase {
    const char* name;
    std::optional<std::string> file;
    bool console;
    std::optional<std::uint64_t> max_file_size;
    std::optional<std::size_t> rotation;
    std::vector<ExpectedTarget> expected;
};

LogOptions file_options(std::string file) {
    LogOptions options;
    options.file = std::move(file);
    return options;
}

// Replaces the first occurrence of each marker and returns other text unchanged, so bare names
// such as "Nivra" pass through. With a test folder of /tmp/a, "<tmp>/logs" becomes /tmp/a/logs and
// "<logs>" becomes /tmp/a/Nivra/logs.
std::string resolve(std::string text, const TempDir& dir) {
    for (const auto& [marker, value] :
         {std::pair<std::string, std::string>{"<logs>", dir.path().string() + "/Nivra/logs"},
          {"<tmp>", dir.path().string()}}) {
        if (auto at = text.find(marker); at != std::string::npos) {
            text.replace(at, marker.size(), value);
        }
    }
    return text;
}

TEST(LogBuilderTest, ChoosesTargetsAndRotation) {
    constexpr auto console = LogTarget::Kind::console;
    constexpr auto file = LogTarget::Kind::file;
    // Expected only in the row that gives both limits; a size or a file count alone leaves the
    // target without rotation.
    const FileRotation five_files{ten_mib, 5};
    const std::vector<TargetCase> cases = {
        {"path with folder",
         "<tmp>/logs/app.log",
         false,
         {},
         {},
         {{file, "<tmp>/logs", "app.log", {}}}},
        {"bare name with console and both limits",
         "Nivra",
         true,
         ten_mib,
         5,
         {{console, "", "", {}}, {file, "<logs>", "Nivra.log", five_files}}},
        {"size without rotation", "Nivra", false, ten_mib, {}, {{file, "<logs>", "Nivra.log", {}}}},
        {"rotation without size", "Nivra", false, {}, 5, {{file, "<logs>", "Nivra.log", {}}}},
        {"console only", {}, true, {}, {}, {{console, "", "", {}}}},
        {"nothing given", {}, false, {}, {}, {{file, "<logs>", "shell-wip-log.log", {}}}},
        {"empty bare name", "", false, {}, {}, {{file, "<logs>", "shell-wip-log.log", {}}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        // Sends bare file names into the temporary folder instead of the user's real log folder.
        // It has to be set before the build and stay alive until the case ends.
        ScopedEnv state("XDG_STATE_HOME", dir.path().string());
        LogOptions options;
        options.max_file_size = test.max_file_size;
        options.rotation = test.rotation;
        options.console = test.console;
        // Skipped when the row has no file, so an unset file and an empty name are tested
        // separately, though both end in the fallback name.
        if (test.file) {
            options.file = resolve(*test.file, dir);
        }
        const auto plugin = log_builder::build(options);
        // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(plugin.targets.size(), test.expected.size());
        for (std::size_t i = 0; i < test.expected.size(); ++i) {
            const auto& target = plugin.targets[i];
            const auto& expected = test.expected[i];
            EXPECT_EQ(target.kind, expected.kind);
            EXPECT_EQ(target.folder, resolve(expected.folder, dir));
            EXPECT_EQ(target.file_name, expected.file_name);
            EXPECT_EQ(target.rotation, expected.rotation);
            // Tells a file that could not be opened apart from a sink of the wrong type, which the
            // casts below check.
            ASSERT_NE(target.sink, nullptr);
            if (expected.kind == console) {
                EXPECT_NE(dynamic_cast<spdlog::sinks::stdout_sink_mt*>(target.sink.get()), nullptr);
            } else if (expected.rotation) {
                // The sink's type shows that the rotation reached the sink itself and isn't merely
                // recorded in the target.
                EXPECT_NE(dynamic_cast<spdlog::sinks::rotating_file_sink_mt*>(target.sink.get()),
                          nullptr);
            } else {
                EXPECT_NE(dynamic_cast<spdlog::sinks::basic_file_sink_mt*>(target.sink.get()),
                          nullptr);
            }
        }
    }
}

TEST(LogBuilderTest, LogFolderFollowsStateHome) {
    {
        // The inner block ends this override before the variable is unset below.
        ScopedEnv state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(log_builder::log_folder(), "/var/state/Nivra/logs");
    }
    // Without a state folder in the environment, the path must be built from HOME.
    ScopedEnv state("XDG_STATE_HOME", std::nullopt);
    ScopedEnv home("HOME", "/home/ann");
    EXPECT_EQ(log_builder::log_folder(), "/home/ann/.local/state/Nivra/logs");
}

TEST(LogBuilderTest, UnopenableFileLeavesNoSink) {
    TempDir dir;
    // A regular file stands where the log folder would have to be, so neither the folder nor the
    // log file can be created, whatever the user's permissions.
    const auto blocker = dir.write("blocker", "a file where a folder belongs");
    const auto plugin = log_builder::build(file_options(blocker + "/app.log"));
    // The target stays in the list with a null sink, so code that walks the targets has to check
    // the sink before using it.
    ASSERT_EQ(plugin.targets.size(), 1u);
    EXPECT_EQ(plugin.targets[0].sink, nullptr);
}

// Calls the formatter directly on a hand-made record, so the line can be checked without a sink or
// a file.
std::string formatted(spdlog::level::level_enum level, std::string_view message) {
    const spdlog::details::log_msg record(spdlog::source_loc{}, "some::target", level, message);
    spdlog::memory_buf_t out;
    log_builder::format_line(out, record);
    return fmt::to_string(out);
}

// Level names are padded to five characters, so WARN and INFO are followed by two spaces and
// messages line up. The whole line has to match, which also proves that the target name isn't
// written.
TEST(LogBuilderTest, FormatsLinesWithPaddedLevel) {
    // The time differs on each run, so only its shape is checked.
    const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )";
    const std::vector<std::pair<spdlog::level::level_enum, std::string>> cases = {
        {spdlog::level::err, "ERROR message\n"},   {spdlog::level::warn, "WARN  message\n"},
        {spdlog::level::info, "INFO  message\n"},  {spdlog::level::debug, "DEBUG message\n"},
        {spdlog::level::trace, "TRACE message\n"},
    };
    for (const auto& [level, tail] : cases) {
        SCOPED_TRACE(tail);
        const auto line = formatted(level, "message");
        EXPECT_TRUE(std::regex_match(line, std::regex(stamp + tail))) << line;
    }
}

TEST(LogBuilderTest, InstalledPluginWritesFormattedLinesAtItsLevel) {
    TempDir dir;
    // Saved because installing the plugin applies the level from its options, and later tests in
    // the same process would otherwise inherit it.
    const auto previous = logging::max_level();
    auto options = file_options(dir.file("run.log"));
    options.level = logging::Level::warn;
    const auto plugin = log_builder::build(options);
    plugin.install();
    logging::warn("some::target", "first {}", 1);
    // Info lies below the warn level set above, so this line must not reach the file.
    logging::info("some::target", "not written");
    logging::error("some::target", "second");
    for (const auto& target : plugin.targets) {
        // Flushed so that the read below sees both lines, then removed so that later log calls
        // don't write into this test's folder.
        target.sink->flush();
        logging::remove_sink(target.sink);
    }
    logging::set_max_level(previous);

    const auto content = dir.read("run.log");
    const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )";
    // Matches the entire content, so an extra line, a missing one or a changed order fails.
    EXPECT_TRUE(
        std::regex_match(content, std::regex(stamp + "WARN  first 1\n" + stamp + "ERROR second\n")))
        << content;
}

TEST(LogBuilderTest, WrittenLineIsInTheFileAtOnce) {
    TempDir dir;
    const auto previous = logging::max_level();
    auto options = file_options(dir.file("run.log"));
    options.level = logging::Level::info;
    const auto plugin = log_builder::build(options);
    plugin.install();
    logging::info("some::target", "main-ready");
    // Read before the sinks are removed and without a flush, so the test passes only if the line
    // reaches the file during the log call. Moving the read further down or adding a flush would
    // weaken it.
    const auto content = dir.read("run.log");
    for (const auto& target : plugin.targets) {
        logging::remove_sink(target.sink);
    }
    logging::set_max_level(previous);

    EXPECT_TRUE(content.ends_with(" INFO  main-ready\n")) << content;
}

}  // namespace
}  // namespace nivra::shared_shell
