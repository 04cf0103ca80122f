#pragma once

// Builds the layered feedback client: the core, the meter layer when a timings registry is
// given, the trace layer outermost when tracing is on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "feedback/feedback_manager.h"
#include "shared/components/metrics/metrics.h"
#include "shared/types/app_info.h"

namespace nivra::feedback::feedback_factory {

// `ca_file` replaces the system's roots; only tests give one.
std::unique_ptr<FeedbackManager> create(const AppInfo& app, std::string_view endpoint,
                                        std::uint64_t timeout_seconds,
                                        std::uint32_t timeout_nanoseconds,
                                        const SharedMetrics& metrics, bool trace,
                                        std::optional<std::string> ca_file = std::nullopt);

}  // namespace nivra::feedback::feedback_factory
