#pragma once

// The client's core: builds the request of an event and starts its POST on the process's
// one telemetry thread. Immutable once built, so it may be shared between threads.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/types/app_info.h"
#include "shared/utils/system_info.h"
#include "telemetry/telemetry_manager.h"

namespace nivra::telemetry::telemetry_manager_core {

inline constexpr std::string_view log_target = "telemetry::telemetry_manager_core";

using Task = std::function<void()>;
// Starts a task without waiting for it; false when there is nowhere to run it.
using TaskStarter = bool (*)(Task task);

// Runs the task on the thread "telemetry", which the first call in the process creates and
// which runs the tasks of every client one after another until the process ends. False when
// the thread could not be created.
bool start_task(Task task);

// A new version-7 UUID (time-ordered) in lower case, as 8-4-4-4-12 hexadecimal digits.
std::string new_session_id();

}  // namespace nivra::telemetry::telemetry_manager_core

namespace nivra::telemetry {

class TelemetryManagerCore final : public TelemetryManager {
  public:
    // Draws the session id that every event of this client carries. `ca_file` replaces the
    // system's roots (tests); `start_task` is where the POSTs run.
    TelemetryManagerCore(
        AppInfo app, SystemInfo system, std::string endpoint, std::chrono::milliseconds timeout,
        std::optional<std::string> ca_file = std::nullopt,
        telemetry_manager_core::TaskStarter start_task = telemetry_manager_core::start_task);

    // Always succeeds; when the POST cannot be started the event is dropped with an error line.
    std::expected<void, TelemetryError> send(const TelemetryEvent& event) const override;

    const std::string& session_id() const noexcept { return session_id_; }

  private:
    AppInfo app_;
    SystemInfo system_;
    std::string endpoint_;
    std::chrono::milliseconds timeout_;
    std::optional<std::string> ca_file_;
    std::string session_id_;
    telemetry_manager_core::TaskStarter start_task_;
};

}  // namespace nivra::telemetry
