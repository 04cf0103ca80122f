#pragma once

// A PCRE2 pattern compiled once with Unicode semantics, matched from any number of threads.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <string_view>

namespace nivra {

class CompiledPattern {
  public:
    // The pattern is a constant of the program, so a failure to compile it is a broken
    // invariant and throws.
    explicit CompiledPattern(std::string_view pattern);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    // Calls on_match(start, end) for every successive non-overlapping match, left to right.
    // Ill-formed UTF-8 in the text is never part of a match.
    template <typename OnMatch>
    void for_each_match(std::string_view text, OnMatch&& on_match) const {
        std::size_t offset = 0;
        std::size_t start = 0;
        std::size_t end = 0;
        while (offset < text.size() && find(text, offset, start, end)) {
            on_match(start, end);
            offset = end > start ? end : start + 1;
        }
    }

  private:
    bool find(std::string_view text, std::size_t offset, std::size_t& start,
              std::size_t& end) const;

    pcre2_code* code_;
};

}  // namespace nivra
