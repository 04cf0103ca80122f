#pragma once

// The logging facade: levels, one global maximum level and per-record targets. Records are
// handed to spdlog sinks with the target as the logger name, so every sink (the log file set
// up at start-up, a test's capture) sees target, level and message. Until a sink is
// registered, records go nowhere.

#include <atomic>
#include <memory>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace spdlog::sinks {
class sink;
}

namespace nivra::logging {

enum class Level : int { off = 0, error = 1, warn = 2, info = 3, debug = 4, trace = 5 };

namespace detail {
extern std::atomic<int> max_level;
}

// The most verbose level that is formatted and written; everything above it is dropped
// before any formatting.
inline Level max_level() noexcept {
    return static_cast<Level>(detail::max_level.load(std::memory_order_relaxed));
}
void set_max_level(Level level) noexcept;

inline bool enabled(Level level) noexcept {
    return static_cast<int>(level) <= detail::max_level.load(std::memory_order_relaxed) &&
           level != Level::off;
}

// Writes one finished record to every registered sink and flushes it there.
void write(Level level, std::string_view target, std::string_view message);

void add_sink(std::shared_ptr<spdlog::sinks::sink> sink);
void remove_sink(const std::shared_ptr<spdlog::sinks::sink>& sink);
void clear_sinks();

template <typename... Args>
void log(Level level, std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    if (!enabled(level)) {
        return;
    }
    write(level, target, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void error(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    log(Level::error, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void warn(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    log(Level::warn, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void info(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    log(Level::info, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void debug(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    log(Level::debug, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void trace(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    log(Level::trace, target, format, std::forward<Args>(args)...);
}

}  // namespace nivra::logging
