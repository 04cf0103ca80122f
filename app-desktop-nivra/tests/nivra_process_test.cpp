// Starts the built program and checks what it prints and how it exits.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/temp_dir.h"
#include "usage_texts.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace nivra::lib {
namespace {

struct Outcome {
    // Stays at -1 when no child could be started, a value that no expected exit code in these
    // tests equals.
    int exit_code = -1;
    std::string output;
    std::string error;
};

bool is_colour_switch(std::string_view entry) {
    // Each name includes its equals sign, so that a longer variable name with the same beginning
    // is kept. This is also why CLICOLOR= does not cover CLICOLOR_FORCE=, and both are listed.
    for (const std::string_view name :
         {"NO_COLOR=", "CLICOLOR=", "CLICOLOR_FORCE=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=",
          "HOME=", "DISPLAY=", "WAYLAND_DISPLAY="}) {
        if (entry.starts_with(name)) {
            return true;
        }
    }
    return false;
}

// Runs the program with the test's own environment minus the colour switches, the user
// folders and the display, plus `extra_env`, and at most `max_files` descriptors; keeps
// standard output and standard error.
Outcome run_nivra(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& extra_env,
                  std::optional<rlim_t> max_files = std::nullopt) {
    // Holds the child's user folders and its standard error file, so it has to live until that
    // file is read at the end.
    const testing::TempDir home;
    std::vector<std::string> env_entries = extra_env;
    env_entries.push_back("XDG_CONFIG_HOME=" + home.file("config"));
    env_entries.push_back("XDG_STATE_HOME=" + home.file("state"));
    env_entries.push_back("HOME=" + home.file("home"));
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!is_colour_switch(*entry)) {
            env_entries.emplace_back(*entry);
        }
    }
    // The program's path serves both as the file to execute and as the first argument.
    std::vector<std::string> argv_entries{NIVRA_EXECUTABLE};
    argv_entries.insert(argv_entries.end(), arguments.begin(), arguments.end());

    // The pointers refer into the given strings and end with the null that execve expects, so
    // neither vector may change after this. Both arrays are built before the fork because the
    // child must not allocate.
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (auto& text : texts) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    };
    auto argv = pointers(argv_entries);
    auto envp = pointers(env_entries);

    std::array<int, 2> pipe_ends{};
    // Close-on-exec keeps both pipe ends from leaking into the program; the copies that dup2 makes
    // do not inherit the flag and stay open as its output.
    if (::pipe2(pipe_ends.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const auto error_path = home.file("stderr");
    // Standard error goes to a file and not to a second pipe, so there is only one pipe to drain
    // and the child cannot block on a full one nobody reads.
    const int error_file = ::open(error_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // Only async-signal-safe calls between fork and exec: the test process has threads.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::dup2(error_file, STDERR_FILENO);
        // Descriptors the test runner left open would count against the limit.
        ::close_range(3, ~0U, 0);
        if (max_files) {
            // Soft and hard limit are the same, so an unprivileged program cannot raise its limit
            // again.
            const rlimit limit{*max_files, *max_files};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    ::close(error_file);
    Outcome outcome;
    if (pid < 0) {
        ::close(pipe_ends[0]);
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return outcome;
    }
    std::array<char, 4096> buffer{};
    for (;;) {
        // Zero means that no write end is left open, which is why the parent closed its own copy
        // first. An interrupted read is tried again; another error ends the loop with what has
        // arrived so far.
        const auto count = ::read(pipe_ends[0], buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        outcome.output.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    // Waiting comes after the draining: a child with more output than the pipe holds would
    // otherwise block while the parent waits for it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal is reported as the shell does it: signal 11 gives 128 + 11 = 139.
    // An exit code of 127 can mean that execve itself failed.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.error = home.read("stderr");
    return outcome;
}

struct ProcessCase {
    std::vector<std::string> arguments;
    std::vector<std::string> env;
    int exit_code;
    std::string output;
};

// Without a display every run that goes on to start the program ends when the window shell
// cannot be built.
constexpr int no_display = 1;

TEST(NivraProcessTest, PrintsAndExits) {
    const std::string no_colour = "NO_COLOR=1";
    const std::string help = usage_texts::help;
    const std::string info = usage_texts::app_info;
    // Version and help can be asked for together and print in that order. Help with a document
    // prints the text and still goes on to start the program, so that run ends with 1 and not 0.
    // Forced colour must work although the output is a pipe.
    const std::vector<ProcessCase> cases = {
        {{}, {no_colour}, no_display, ""},
        {{"--version"}, {no_colour}, 0, "Nivra 1.0.0-89\n"},
        {{"-xd"}, {no_colour}, 2, "\nInvalid argument: -xd\n\n"},
        {{"-xd"}, {"CLICOLOR_FORCE=1"}, 2, "\nInvalid argument: \x1b[91m-xd\x1b[0m\n\n"},
        {{"a.nivra", "--log"}, {no_colour}, 2, "\nInvalid argument: --log\n\n"},
        {{"--version", "--help"}, {no_colour}, 0, "Nivra 1.0.0-89\n" + help},
        {{"--help", "a.nivra"}, {no_colour}, no_display, help},
        {{"--app-info"}, {no_colour}, 0, info},
        {{"--debug"},
         {no_colour},
         no_display,
         "\n" + info + usage_texts::document_heading + "  Document:     [None]\n\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.arguments) + " " +
                     ::testing::PrintToString(test.env));
        const auto outcome = run_nivra(test.arguments, test.env);
        EXPECT_EQ(outcome.exit_code, test.exit_code);
        EXPECT_EQ(outcome.output, test.output);
    }
}

TEST(NivraProcessTest, WithoutADisplayTheShellBuildFailsAfterItsTraceLine) {
    const testing::TempDir folder;
    // The home folder of run_nivra is local to it, so the log goes to a folder the test can read
    // afterwards.
    const auto log = folder.file("run.log");
    const auto outcome = run_nivra({"--trace", "--log-file", log, "a.nivra"}, {"NO_COLOR=1"});
    EXPECT_EQ(outcome.exit_code, no_display);
    const auto text = folder.read("run.log");
    const auto built = text.find("TRACE Shell build completed.\n");
    const auto failed = text.find("ERROR Error building shell app: ");
    // Both lines must be found before their order is compared: npos is the largest value, so an
    // absent error line would pass the less-than check.
    ASSERT_NE(built, std::string::npos) << text;
    ASSERT_NE(failed, std::string::npos) << text;
    EXPECT_LT(built, failed);
    EXPECT_EQ(text.find("App starting..."), std::string::npos);
}

// Standard input, output and error and the log file take the four descriptors, so the file
// monitor has none: the program ends before it builds a window.
TEST(NivraProcessTest, AMonitorThatCannotStartEndsTheProgramWithoutAWindow) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' own checks need free descriptors";
#endif
    const testing::TempDir folder;
    const auto log = folder.file("run.log");
    const auto outcome = run_nivra({"--trace", "--log-file", log, "a.nivra"}, {"NO_COLOR=1"}, 4);
    EXPECT_EQ(outcome.exit_code, 101);
    // The whole of standard error is compared, so the program may write nothing else there.
    EXPECT_EQ(outcome.error,
              "Error creating the engine: WatchCreateFailed { message: \"Too many open files (os "
              "error 24)\" }\n");
    EXPECT_EQ(folder.read("run.log"), "") << "the shell was never built";
}

}  // namespace
}  // namespace nivra::lib
