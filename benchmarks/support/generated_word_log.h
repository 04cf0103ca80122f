#pragma once

// A generated log of the kind that the word index meets in practice: per line a timestamp, a
// level, ten words from a small vocabulary and an id unique to the line, about 100 bytes a
// line. The timestamps and ids make most of the index's keys: each line adds some ten keys
// that no other line has (the sub-words of its time and id), while the words repeat.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace nivra::bench {

inline std::string generated_word_log(std::size_t lines = 1'000'000) {
    static constexpr std::string_view vocabulary[] = {
        "user",  "cache", "miss",  "hit",   "open",  "close", "file",  "read",
        "write", "retry", "queue", "job",   "done",  "start", "stop",  "disk",
        "net",   "slow",  "fast",  "load",  "save",  "sync",  "lock",  "wait",
        "token", "page",  "index", "query", "reply", "send",  "error", "check",
    };
    static constexpr std::string_view levels[] = {"INFO ", "INFO ", "INFO ",
                                                  "DEBUG", "WARN ", "ERROR"};
    std::string text;
    text.reserve(lines * 104);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state >> 33);
    };
    for (std::size_t i = 0; i < lines; ++i) {
        // One line every 86 ms: a million lines make about one day.
        const std::size_t ms = i * 86;
        fmt::format_to(std::back_inserter(text), "2026-12-17T{:02}:{:02}:{:02}.{:03}Z {}",
                       ms / 3'600'000 % 24, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000,
                       levels[next() % std::size(levels)]);
        for (int w = 0; w < 10; ++w) {
            text += ' ';
            text += vocabulary[next() % std::size(vocabulary)];
        }
        fmt::format_to(std::back_inserter(text), " id={:08x}\n", i * 2654435761u % 4294967291u);
    }
    return text;
}

}  // namespace nivra::bench
