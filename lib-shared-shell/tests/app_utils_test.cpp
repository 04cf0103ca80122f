/*
 * Tests monitor lookup, resource paths and message dialogs against a fake shell built afresh for
 * each test or table row. Failures are injected by operation name before the call, and the outcome
 * is then read from the return value, the captured log or the dialogs the fake has recorded.
 */
#include "shared_shell/utils/app_utils.h"

#include <gtest/gtest.h>

#include "shared_shell/resource_path.h"
#include "shared_shell/utils/dialogs.h"
#include "testing/fake_shell.h"
#include "testing/log_capture.h"

namespace nivra::shared_shell {
namespace {

constexpr std::string_view target = "shared_shell::utils::app_utils";

struct MonitorCase {
    const char* name;
    Window window;
    // Shell operations that are made to fail before the call.
    std::vector<const char*> failing;
    // Name of the monitor that should come back, empty when none should.
    std::optional<std::string> expected;
    std::vector<std::string> log;
};

TEST(MonitorAtTest, FallsBackToThePrimaryOnlyWhenTheLookupFails) {
    const shell::Monitor primary{"Primary", {0, 0}, {1920, 1080}, 1.0};
    const shell::Monitor right{"Right", {1920, 0}, {1920, 1080}, 1.0};
    Window on_right;
    on_right.x = 2000;
    Window nowhere;
    // Lies left of both monitors, which together span x from 0 to 3840, so the lookup succeeds but
    // finds nothing.
    nowhere.x = -5000;
    const std::vector<MonitorCase> cases = {
        {"point on a monitor", on_right, {}, "Right", {}},
        {"point on no monitor", nowhere, {}, std::nullopt, {}},
        {"failed lookup",
         on_right,
         {"monitor_from_point"},
         "Primary",
         {"Error getting monitor for location: gone"}},
        {"both fail",
         on_right,
         {"monitor_from_point", "primary_monitor"},
         std::nullopt,
         {"Error getting monitor for location: gone", "Error getting default monitor: gone"}},
    };
    for (const auto& test : cases) {
        testing::FakeShellBuilder builder;
        auto shell = builder.build_fake(testing::allow_all_context());
        // The right monitor is listed first and index 1 marks the primary, so a fallback that
        // simply took the first entry would fail the test.
        shell->set_monitors({right, primary}, 1);
        for (const char* operation : test.failing) {
            shell->fail(operation, "gone");
        }
        testing::LogCapture capture;
        const auto monitor = app_utils::monitor_at(shell->app(), test.window);
        EXPECT_EQ(monitor ? std::optional(monitor->name) : std::nullopt, test.expected)
            << test.name;
        // Compares the whole log, so a point on no monitor must also stay silent: it isn't an
        // error.
        EXPECT_EQ(capture.messages(target), test.log) << test.name;
    }
}

TEST(ResourcePathTest, JoinsTheResourceFolderOrNamesThePath) {
    testing::FakeShellBuilder builder;
    auto shell = builder.build_fake(testing::allow_all_context());
    shell->set_resource_dir(std::unexpected(std::string("no resource folder")));
    EXPECT_EQ(resource_path(shell->app(), "resources").error(),
              "Resource not found: no resource folder - for 'resources'");
    shell->set_resource_dir(std::string("/usr/share/nivra"));
    EXPECT_EQ(resource_path(shell->app(), "resources").value(), "/usr/share/nivra/resources");
}

TEST(DialogsTest, MessageDialogsReturnAtOnce) {
    testing::FakeShellBuilder builder;
    builder.dialogs();
    auto shell = builder.build_fake(testing::allow_all_context());
    // While requests are held no dialog gets through, so a call that waited for its dialog would
    // keep the task from finishing and block the get() below.
    shell->hold_requests();
    auto shown = shell->runtime().spawn([app = shell->app()] {
        dialogs::show_info_dialog(app, "Open Link", "Could not open web link");
        dialogs::show_error_dialog(app, "Open in Editor", "A problem occured");
    });
    shown.get();
    EXPECT_TRUE(shell->message_dialogs().empty());
    // Must come after the emptiness check, since releasing and pumping lets both dialogs through,
    // in the order they were requested.
    shell->release_requests();
    shell->pump();
    const std::vector<shell::MessageDialog> expected = {
        {shell::MessageKind::info, "Open Link", "Could not open web link"},
        {shell::MessageKind::error, "Open in Editor", "A problem occured"}};
    EXPECT_EQ(shell->message_dialogs(), expected);
}

}  // namespace
}  // namespace nivra::shared_shell
