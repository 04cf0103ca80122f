// The GUI test program's main: the shared shell is built before the first test, on the main
// thread, and its runtime is stopped after the last one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>

#include "app_desktop_nivra/invoke_handler.h"
#include "gui_shell.h"
#include "window_shell/gtk_shell.h"
#include "window_shell/json_text.h"

namespace nivra::gui_tests {

namespace {

// The mutex guards the pages and the reports. The shell is outside it: it is set once before the
// tests and read from then on. The transparent comparison lets pages be looked up by a string view
// without building a string.
struct Shared {
    std::shared_ptr<shell::Shell> shell;
    std::mutex mutex;
    std::map<std::string, shell::SchemeResponse, std::less<>> pages;
    std::map<std::string, nlohmann::json> reports;
};

Shared& shared() {
    static Shared instance;
    return instance;
}

// The response is returned as a copy, so a test may replace the page while an earlier answer is
// still in use.
shell::SchemeResponse serve(std::string_view path) {
    std::lock_guard lock(shared().mutex);
    if (const auto found = shared().pages.find(path); found != shared().pages.end()) {
        return found->second;
    }
    shell::SchemeResponse empty;
    empty.content_type = "text/html";
    const std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"></head></html>";
    empty.body.assign(page.begin(), page.end());
    return empty;
}

// Takes "report" for the tests and passes other names on with the dispatcher's own result. A
// second report under a name replaces the first.
bool command(shell::Invocation& invocation) {
    if (invocation.name() != "report") {
        return lib::invoke_handler(invocation);
    }
    const auto arguments = shell::parse_json(invocation.arguments()).value();
    {
        // The lock ends with this block, before the page is answered.
        std::lock_guard lock(shared().mutex);
        shared().reports[arguments.at("name").get<std::string>()] = arguments.at("value");
    }
    invocation.reply().resolve("null");
    return true;
}

class ShellEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        shell::GtkShellBuilder builder;
        builder.dialogs().invoke_handler(command);
        shell::ShellContext context;
        context.app_name = "Nivra";
        context.serve_app = serve;
        // Every command is allowed, so a rejection seen by a page comes from the command handling.
        context.is_allowed = [](std::string_view, std::string_view) { return true; };
        auto built = builder.build(std::move(context));
        // A failure here keeps the tests from running, but TearDown is still called, hence its
        // check for a missing shell.
        ASSERT_TRUE(built) << built.error();
        shared().shell = std::move(*built);
    }
    void TearDown() override {
        if (shared().shell) {
            shared().shell->runtime().shutdown();
        }
    }
};

}  // namespace

// Valid from the environment's SetUp on; before that the pointer is null.
shell::Shell& shell() {
    return *shared().shell;
}

shell::AppHandle app() {
    return shell::AppHandle(shared().shell);
}

void add_page(const std::string& path, const std::string& content_type, const std::string& text) {
    shell::SchemeResponse response;
    response.content_type = content_type;
    response.body.assign(text.begin(), text.end());
    std::lock_guard lock(shared().mutex);
    shared().pages[path] = std::move(response);
}

bool turn_until(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // One last look after the deadline, so a condition met by the final turn still counts.
            return condition();
        }
        shell().iterate();
    }
    return true;
}

std::optional<nlohmann::json> report(const std::string& name) {
    std::optional<nlohmann::json> value;
    // The lock is held during the look-up and released before the loop turns, because serving a
    // page and filing a report take the same mutex. The report stays stored, so asking again
    // returns at once.
    turn_until([&] {
        std::lock_guard lock(shared().mutex);
        if (const auto found = shared().reports.find(name); found != shared().reports.end()) {
            value = found->second;
        }
        return value.has_value();
    });
    return value;
}

}  // namespace nivra::gui_tests

// GoogleTest takes ownership of the environment and runs its SetUp and TearDown within
// RUN_ALL_TESTS, on this thread.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new nivra::gui_tests::ShellEnvironment());
    return RUN_ALL_TESTS();
}
