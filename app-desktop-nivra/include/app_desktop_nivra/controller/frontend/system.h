#pragma once

// The pages' log lines, trace lines and timings, and the run flags and version texts they
// show. Every operation here is quick and never fails once its arguments are read.

#include <cstdint>
#include <string>
#include <string_view>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "engine_app/configure/engine_factory.h"

namespace nivra::controller::frontend::system {

inline constexpr std::string_view log_target =
    "app_desktop_nivra_lib::controller::frontend::system";

// The page's message, unchanged, at info, warn and error level.
void log(std::string_view message);
void log_warning(std::string_view message);
void log_error(std::string_view message);
// At trace level to the target "trace", only with the engine's trace flag on.
void log_trace(const EngineFactory& engine, std::string_view message);

// A finished timing that ended now and lasted `duration_ms`; a duration reaching back past
// the monotonic clock's origin starts at the origin.
void log_metric(const EngineFactory& engine, std::string_view name, std::uint64_t duration_ms);
void log_metric(const SharedMetrics& metrics, std::string_view name, std::uint64_t duration_ms);
// Ends the latest timing of that name now; nothing for an unknown name.
void stop_metric(const EngineFactory& engine, std::string_view name);
void log_and_clear_metrics(const EngineFactory& engine);

records::AppSettings get_app_settings(const EngineFactory& engine);
// "1.0.0-89"
std::string version();
// "Nivra 1.0.0-89 beta"
std::string display_version();

}  // namespace nivra::controller::frontend::system
