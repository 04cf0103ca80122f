/*
 * Builds a GTK shell with no display to open and checks that the failure comes back as an error
 * value, with the builder's log already able to record it.
 */
#include "window_shell/gtk_shell.h"

#include <gtest/gtest.h>

#include "shared/components/logging/logging.h"
#include "shared_shell/component/log_builder.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra::shell {
namespace {

TEST(GtkShellBuilderTest, WithoutADisplayFailsAfterInstallingTheLog) {
    testing::TempDir dir;
    // Clearing both variables and pinning the backend to x11 makes the failure the same inside a
    // desktop session.
    testing::ScopedEnv display("DISPLAY", std::nullopt);
    testing::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    testing::ScopedEnv backend("GDK_BACKEND", "x11");
    shared_shell::LogOptions options;
    options.file = dir.file("shell.log");
    options.level = logging::Level::info;

    GtkShellBuilder builder;
    builder.logging(shared_shell::log_builder::build(options)).clipboard();
    const auto built = builder.build(ShellContext{});
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error(), "Failed to initialize GTK: cannot open display ''");

    logging::error("app", "Error building shell app: {}", built.error());
    // Dropping the sinks closes the file, which writes out what the sink still buffers.
    logging::clear_sinks();
    const auto log = dir.read("shell.log");
    // Only the line's ending is compared, so whatever precedes the level does not matter.
    EXPECT_TRUE(log.ends_with(
        " ERROR Error building shell app: Failed to initialize GTK: cannot open display ''\n"))
        << log;
}

}  // namespace
}  // namespace nivra::shell
