#pragma once

// The application's telemetry events. None of them waits for the network or reports
// anything to its caller.

#include <memory>

#include "app_settings/settings/settings_store.h"

namespace nivra::telemetry {

class TelemetryOrchestrator {
  public:
    virtual ~TelemetryOrchestrator() = default;

    // At most once per local day; the day is kept under "telemetry" in the runtime store.
    virtual void send_app_daily_ping() = 0;
    virtual void send_app_installed() = 0;
    virtual void send_app_upgraded() = 0;
};

// Holds the runtime settings store. It sends nothing until the telemetry client exists.
class TelemetryOrchestratorCore final : public TelemetryOrchestrator {
  public:
    explicit TelemetryOrchestratorCore(std::shared_ptr<SettingsStore> runtime_store)
        : runtime_store_(std::move(runtime_store)) {}

    void send_app_daily_ping() override {}
    void send_app_installed() override {}
    void send_app_upgraded() override {}

  private:
    std::shared_ptr<SettingsStore> runtime_store_;
};

}  // namespace nivra::telemetry
