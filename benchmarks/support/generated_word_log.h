#pragma once

// A log as servers write it: one line per event with a timestamp, a level, ten words from a
// small vocabulary and an id of its own, about 110 bytes a line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace nivra::bench {

inline std::string generated_word_log(std::size_t lines) {
    static constexpr std::array<std::string_view, 24> vocabulary{
        "request", "handled", "user",   "session", "cache",   "miss", "hit",    "timeout",
        "retry",   "queue",   "worker", "started", "stopped", "disk", "memory", "network",
        "payload", "parsed",  "stored", "index",   "query",   "slow", "fast",   "done"};
    static constexpr std::array<std::string_view, 4> levels{"INFO", "DEBUG", "WARN", "ERROR"};
    std::string text;
    text.reserve(lines * 112);
    std::uint32_t state = 2024;
    for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t second = line / 10;
        fmt::format_to(std::back_inserter(text), "2026-03-{:02}T{:02}:{:02}:{:02}.{:03}Z {:<5}",
                       1 + second / 86400 % 28, second / 3600 % 24, second / 60 % 60, second % 60,
                       line % 10 * 100, levels[line % 7 == 0 ? 2 + line % 2 : line % 2]);
        for (int word = 0; word < 10; ++word) {
            state = state * 1664525U + 1013904223U;
            text += ' ';
            text += vocabulary[(state >> 16) % vocabulary.size()];
        }
        fmt::format_to(std::back_inserter(text), " id={:08x}\n", line * 2654435761U % (1ULL << 32));
    }
    return text;
}

}  // namespace nivra::bench
