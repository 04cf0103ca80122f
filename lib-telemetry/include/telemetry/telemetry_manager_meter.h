/*
 * Decorates another TelemetryManager: send runs inside a timing scope on the shared metrics and
 * returns the inner manager's result unchanged.
 */
#pragma once

// Times the hand-over of every event as "telemetry_manager.send" (not the POST).

#include <memory>

#include "shared/components/metrics/metrics.h"
#include "telemetry/telemetry_manager.h"

namespace nivra::telemetry {

class TelemetryManagerMeter final : public TelemetryManager {
  public:
    // `inner` must not be null, since send and inner() dereference it unchecked.
    TelemetryManagerMeter(std::unique_ptr<TelemetryManager> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    std::expected<void, TelemetryError> send(const TelemetryEvent& event) const override;

    const TelemetryManager& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<TelemetryManager> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra::telemetry
