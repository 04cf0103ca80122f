#pragma once

// The telemetry client: hands one usage event at a time to a background POST and never
// waits for the network. It adds the application's and the system's identity and a session
// id to every event; what the events mean is the caller's.

#include <cstdint>
#include <expected>
#include <string>

#include "shared/components/http/request_error.h"

namespace nivra::telemetry {

// How long the event took, as whole seconds and the nanoseconds beyond them.
struct EventDuration {
    std::uint64_t seconds = 0;
    std::uint32_t nanoseconds = 0;

    // Whole milliseconds, the remainder dropped.
    std::uint64_t whole_milliseconds() const { return seconds * 1000 + nanoseconds / 1'000'000; }
};

struct TelemetryEvent {
    std::string category;
    std::string action;
    EventDuration duration;
};

using TelemetryRequestError = https::RequestError;
using TelemetryError = https::SendError;

class TelemetryManager {
  public:
    virtual ~TelemetryManager() = default;

    // Returns at once; the POST's outcome is never reported.
    virtual std::expected<void, TelemetryError> send(const TelemetryEvent& event) const = 0;
};

}  // namespace nivra::telemetry
