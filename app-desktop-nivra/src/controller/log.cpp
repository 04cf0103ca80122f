/*
 * Writes out the collected metrics and empties the registry, either at once under its lock or
 * after a short delay on a separate thread.
 */
#include "app_desktop_nivra/controller/log.h"

#include <system_error>
#include <thread>

#include "document_manager/utils/mutex.h"
#include "shared/utils/sleep.h"

namespace nivra::controller::log {

namespace {
constexpr std::uint64_t summary_delay_ms = 100;
}

void log_and_clear_metrics(const SharedMetrics& metrics) {
    if (!metrics) {
        return;
    }
    if (auto guard = mutex::lock_with_label(*metrics, "log.log_and_clear_metrics()")) {
        metrics::log_and_clear(**guard);
    }
}

bool log_and_clear_metrics_later(SharedMetrics metrics) {
    try {
        // The thread is detached and outlives this call, so it takes over its own handle to the
        // metrics.
        std::thread([metrics = std::move(metrics)] {
            sleep_ms(summary_delay_ms);
            log_and_clear_metrics(metrics);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        // std::thread throws this when no thread can be started; false tells the caller that no
        // summary will follow.
        return false;
    }
}

}  // namespace nivra::controller::log
