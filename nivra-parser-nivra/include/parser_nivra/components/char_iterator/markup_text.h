#pragma once

// The characters a markup parse reads: the input with its comments handled as the comment
// mode says, and the way back from a position in them to the byte offset in the input, where
// line numbers are counted. Comments are read in one pass before tokenizing, so that the
// tokenizer scans plain bytes; an input without "<<" is used as it is, without a copy.
//
// A comment is "<<", a body and ">>". A backslash keeps the character after it from opening
// a comment and travels on with it; so does the character after a lone "<". Characters that
// a comment hides still count for line numbers and offsets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parser_nivra/components/char_iterator/comment_mode.h"
#include "parser_nivra/components/char_iterator/shared_spans.h"

namespace nivra {

class MarkupText {
  public:
    // `input` is well-formed UTF-8 and outlives the result. The byte spans of hidden private
    // regions are appended to `spans`. A mode byte outside the four known values hides
    // private regions, the engine's default.
    static MarkupText read(std::string_view input, CommentMode mode, HiddenSpans& spans);

    MarkupText(const MarkupText&) = delete;
    MarkupText& operator=(const MarkupText&) = delete;
    MarkupText(MarkupText&& other) noexcept;
    MarkupText& operator=(MarkupText&&) = delete;

    std::string_view chars() const noexcept { return chars_; }

    // The input offset of the byte at `pos` of `chars()`. Positions are asked in ascending
    // order; each question costs constant time on average.
    std::uint64_t input_offset(std::size_t pos) noexcept {
        while (next_shift_ < shifts_.size() && shifts_[next_shift_].from <= pos) {
            current_ = shifts_[next_shift_++];
        }
        return current_.input + (pos - current_.from);
    }

  private:
    // From position `from` of the characters on, they continue the input at `input`.
    struct Shift {
        std::size_t from;
        std::uint64_t input;
    };

    MarkupText() = default;

    class Filter;

    // The characters are `kept_` rather than the input itself.
    bool owns_chars_ = false;
    std::string kept_;
    std::string_view chars_;
    std::vector<Shift> shifts_;
    Shift current_{0, 0};
    std::size_t next_shift_ = 0;
};

}  // namespace nivra
