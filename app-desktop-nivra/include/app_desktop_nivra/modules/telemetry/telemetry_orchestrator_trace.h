/*
 * Wraps another orchestrator, owned through `inner_`, so callers of the `TelemetryOrchestrator`
 * interface get tracing without changing their calls.
 */
#pragma once

// Frames every event with the trace lines of "telemetry_orchestrator".

#include <memory>

#include "app_desktop_nivra/modules/telemetry/telemetry_orchestrator.h"

namespace nivra::telemetry {

class TelemetryOrchestratorTrace final : public TelemetryOrchestrator {
  public:
    explicit TelemetryOrchestratorTrace(std::unique_ptr<TelemetryOrchestrator> inner)
        : inner_(std::move(inner)) {}

    // The once-a-day check belongs to the core, so a traced call does not prove that a ping went
    // out.
    void send_app_daily_ping() override;
    void send_app_installed() override;
    void send_app_upgraded() override;

    const TelemetryOrchestrator& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<TelemetryOrchestrator> inner_;
};

}  // namespace nivra::telemetry
