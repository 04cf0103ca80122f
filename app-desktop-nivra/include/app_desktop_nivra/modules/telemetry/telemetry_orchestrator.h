#pragma once

// The application's telemetry events. None of them waits for the network or reports
// anything to its caller.

namespace nivra::telemetry {

class TelemetryOrchestrator {
  public:
    virtual ~TelemetryOrchestrator() = default;

    // At most once per local day; the day is kept under "telemetry" in the runtime store.
    virtual void send_app_daily_ping() = 0;
    virtual void send_app_installed() = 0;
    virtual void send_app_upgraded() = 0;
};

}  // namespace nivra::telemetry
