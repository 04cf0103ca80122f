#include "app_desktop_nivra/configure/app_factory.h"

#include <gtest/gtest.h>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "testing/temp_dir.h"

namespace nivra::configure {
namespace {

TEST(AppFactoryTest, TelemetryOrchestratorOnlyWhenTelemetryIsOn) {
    const testing::TempDir dir;
    const auto folder = dir.file("Nivra");
    for (const bool enabled : {true, false}) {
        const app::WrappedAppArc app(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(folder), app::app_utils::session_file(folder), enabled));
        const auto orchestrator = app_factory::create_telemetry_orchestrator(app, nullptr);
        EXPECT_EQ(orchestrator != nullptr, enabled) << enabled;
    }
}

}  // namespace
}  // namespace nivra::configure
