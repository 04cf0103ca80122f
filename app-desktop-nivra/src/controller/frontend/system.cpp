/*
 * Serves small requests about logging, timing and the application itself. Messages go to the log,
 * trace ones only if the engine has tracing switched on. Timings are put into a metrics registry
 * shared behind a mutex; without a registry, or without its lock, the request is dropped quietly.
 * Settings and version texts are read afresh on each call.
 */
#include "app_desktop_nivra/controller/frontend/system.h"

#include <chrono>

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/controller/log.h"
#include "document_manager/utils/mutex.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::controller::frontend::system {

namespace {

constexpr std::uint64_t front_end_origin = 1;

// Now minus the duration, never before the clock's origin.
Timer::Clock::time_point started_before(Timer::Clock::time_point end, std::uint64_t duration_ms) {
    const auto since_origin = end.time_since_epoch();
    const auto whole_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(since_origin).count();
    // With the clock 5000 ms past its origin, a duration of 1200 gives 3800 ms, while 6000 gives
    // the origin itself. Testing before the cast below also catches durations too large for a
    // signed 64-bit number, which would otherwise turn negative.
    if (whole_ms < 0 || duration_ms > static_cast<std::uint64_t>(whole_ms)) {
        return Timer::Clock::time_point{};
    }
    return end - std::chrono::milliseconds(static_cast<std::int64_t>(duration_ms));
}

}  // namespace

void log(std::string_view message) {
    logging::info(log_target, "{}", message);
}

void log_warning(std::string_view message) {
    logging::warn(log_target, "{}", message);
}

void log_error(std::string_view message) {
    logging::error(log_target, "{}", message);
}

void log_trace(const EngineFactory& engine, std::string_view message) {
    if (engine.trace()) {
        logging::trace(trace_log::target, "{}", message);
    }
}

void log_metric(const EngineFactory& engine, std::string_view name, std::uint64_t duration_ms) {
    log_metric(engine.metrics_registry(), name, duration_ms);
}

// Takes the registry directly, so a metric can be added without an engine; the overload above only
// looks the registry up.
void log_metric(const SharedMetrics& metrics, std::string_view name, std::uint64_t duration_ms) {
    if (!metrics) {
        return;
    }
    auto guard = mutex::lock_with_label(*metrics, "system.metric_log()");
    if (!guard) {
        return;
    }
    // The caller reports just a length, so the end is taken as now and the start is worked out
    // backwards from it.
    const auto end = Timer::Clock::now();
    (*guard)->add(name, Metric{std::string(name), Timer(started_before(end, duration_ms), end),
                               front_end_origin});
}

void stop_metric(const EngineFactory& engine, std::string_view name) {
    logging::debug(log_target, "back.system.stop_metric()");
    const auto& metrics = engine.metrics_registry();
    if (!metrics) {
        return;
    }
    // The lock is held only for the body of this if.
    if (auto guard = mutex::lock_with_label(*metrics, "system.stop_metric()")) {
        (*guard)->stop(name);
    }
}

void log_and_clear_metrics(const EngineFactory& engine) {
    log::log_and_clear_metrics(engine.metrics_registry());
}

records::AppSettings get_app_settings(const EngineFactory& engine) {
    return records::AppSettings{engine.debug(), engine.metrics(), engine.trace()};
}

std::string version() {
    return lib::create_app_info().version;
}

std::string display_version() {
    const auto info = lib::create_app_info();
    return info.name + " " + info.version + " beta";
}

}  // namespace nivra::controller::frontend::system
