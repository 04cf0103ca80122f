#pragma once

// Frames every send with the trace lines of "telemetry_manager.send".

#include <memory>

#include "telemetry/telemetry_manager.h"

namespace nivra::telemetry {

class TelemetryManagerTrace final : public TelemetryManager {
  public:
    explicit TelemetryManagerTrace(std::unique_ptr<TelemetryManager> inner)
        : inner_(std::move(inner)) {}

    std::expected<void, TelemetryError> send(const TelemetryEvent& event) const override;

    const TelemetryManager& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<TelemetryManager> inner_;
};

}  // namespace nivra::telemetry
