#pragma once

// The timing summary: one info line per recorded timing, target "metrics", then an empty
// registry.

#include <string_view>

#include "shared/components/metrics/metrics.h"

namespace nivra::controller::log {

// Writes and clears the registry now. Nothing without a registry; a poisoned one is logged
// by the labelled lock and left alone.
void log_and_clear_metrics(const SharedMetrics& metrics);

// The same from a thread of its own after 100 ms, so that the caller's answer is not delayed
// by the log lines. Gives false when no thread could be started; the summary is then skipped.
bool log_and_clear_metrics_later(SharedMetrics metrics);

}  // namespace nivra::controller::log
