#pragma once

// Sends the events through the telemetry client. The daily ping's day is stored before the
// ping goes out, so a day counts as pinged once a ping was started.

#include <functional>
#include <memory>
#include <string_view>

#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator.h"
#include "app_settings/settings/settings_store.h"
#include "shared/utils/dates.h"
#include "telemetry/telemetry_manager.h"

namespace nivra::telemetry::telemetry_orchestrator_core {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::modules::telemetry::telemetry_orchestrator_core";

}  // namespace nivra::telemetry::telemetry_orchestrator_core

namespace nivra::telemetry {

class TelemetryOrchestratorCore final : public TelemetryOrchestrator {
  public:
    using Clock = std::function<LocalDateTime()>;

    // `now` gives the local date and time (tests pass their own).
    TelemetryOrchestratorCore(std::shared_ptr<SettingsStore> runtime_store,
                              std::unique_ptr<TelemetryManager> manager,
                              Clock now = LocalDateTime::now);

    void send_app_daily_ping() override;
    void send_app_installed() override;
    void send_app_upgraded() override;

  private:
    void send(const char* action);

    std::shared_ptr<SettingsStore> runtime_store_;
    std::unique_ptr<TelemetryManager> manager_;
    Clock now_;
};

}  // namespace nivra::telemetry
