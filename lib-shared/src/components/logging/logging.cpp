/*
 * Hands each log record to a shared list of spdlog sinks. A writer checks the level, copies the
 * pointer to the current list under a short lock and delivers without it. Changes never touch a
 * published list: they build a new one and swap the pointer under the same mutex, so a slow sink
 * does not hold them up.
 */
#include "shared/components/logging/logging.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/sink.h>

namespace nivra::logging {

namespace detail {
std::atomic<int> max_level{static_cast<int>(Level::off)};
}

namespace {

using SinkList = std::vector<std::shared_ptr<spdlog::sinks::sink>>;

// Writers take a snapshot of the list, so a sink can be added or removed while others log.
struct SinkRegistry {
    std::mutex mutex;
    std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
};

SinkRegistry& registry() {
    // Built on first use, so code that logs during static initialisation elsewhere finds a ready
    // registry.
    static SinkRegistry instance;
    return instance;
}

std::shared_ptr<const SinkList> snapshot() {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    return reg.sinks;
}

spdlog::level::level_enum to_spdlog(Level level) {
    switch (level) {
        case Level::error:
            return spdlog::level::err;
        case Level::warn:
            return spdlog::level::warn;
        case Level::info:
            return spdlog::level::info;
        case Level::debug:
            return spdlog::level::debug;
        case Level::trace:
            return spdlog::level::trace;
        case Level::off:
            break;
    }
    return spdlog::level::off;
}

}  // namespace

void set_max_level(Level level) noexcept {
    // Relaxed order is enough: the level is a lone number that guards no other data, so another
    // thread may just see the change slightly later.
    detail::max_level.store(static_cast<int>(level), std::memory_order_relaxed);
}

void write(Level level, std::string_view target, std::string_view message) {
    if (!enabled(level)) {
        return;
    }
    const auto sinks = snapshot();
    if (sinks->empty()) {
        return;
    }
    const auto spd_level = to_spdlog(level);
    const spdlog::details::log_msg record(spdlog::source_loc{}, target, spd_level, message);
    // Each line reaches its file at once: logs are followed while the program runs, and a
    // program that dies must not take its last lines with it.
    for (const auto& sink : *sinks) {
        if (sink->should_log(spd_level)) {
            sink->log(record);
            sink->flush();
        }
    }
}

void add_sink(std::shared_ptr<spdlog::sinks::sink> sink) {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    auto next = std::make_shared<SinkList>(*reg.sinks);
    next->push_back(std::move(sink));
    reg.sinks = std::move(next);
}

void remove_sink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    auto next = std::make_shared<SinkList>(*reg.sinks);
    // Erases every entry equal to this pointer, so a sink added twice goes in one call; an unknown
    // sink changes nothing. A writer with an earlier snapshot may still send it a record, and that
    // snapshot keeps the sink alive.
    std::erase(*next, sink);
    reg.sinks = std::move(next);
}

void clear_sinks() {
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    reg.sinks = std::make_shared<const SinkList>();
}

}  // namespace nivra::logging
