#pragma once

// Text-heavy markup: paragraphs of prose from a fixed vocabulary in a repeatable order, a
// heading every few paragraphs and now and then a bold word or a link, as most notes are.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace nivra::bench {

inline std::string generated_prose(std::size_t bytes) {
    static constexpr std::array<std::string_view, 48> vocabulary{
        "the",   "team",   "reviews", "a",      "plan",   "for",    "next",    "release",
        "while", "notes",  "grow",    "into",   "long",   "pages",  "of",      "plain",
        "prose", "with",   "numbers", "like",   "42",     "and",    "3.14",    "café",
        "naïve", "résumé", "server",  "client", "design", "budget", "meeting", "timeline",
        "risk",  "owner",  "quickly", "brown",  "fox",    "jumps",  "over",    "lazy",
        "dog",   "every",  "morning", "before", "coffee", "is",     "ready",   "again"};
    std::string text;
    text.reserve(bytes + 4096);
    // A linear congruential sequence: the same text on every machine and every run.
    std::uint32_t state = 12345;
    const auto next_word = [&] {
        state = state * 1664525U + 1013904223U;
        return vocabulary[(state >> 16) % vocabulary.size()];
    };
    for (std::size_t paragraph = 0; text.size() < bytes; ++paragraph) {
        if (paragraph % 12 == 0) {
            fmt::format_to(std::back_inserter(text), "# Chapter {}\n", paragraph / 12);
        }
        for (int line = 0; line < 4; ++line) {
            for (int word = 0; word < 24; ++word) {
                if (word > 0) {
                    text += ' ';
                }
                if (line == 1 && word == 7) {
                    fmt::format_to(std::back_inserter(text), "<bold>{}<>", next_word());
                } else if (line == 2 && word == 11 && paragraph % 3 == 0) {
                    fmt::format_to(std::back_inserter(text),
                                   "<link https://example.com/notes/{}>{} {}<>", paragraph,
                                   next_word(), next_word());
                } else {
                    text += next_word();
                }
            }
            text += ".\n";
        }
        text += '\n';
    }
    return text;
}

}  // namespace nivra::bench
