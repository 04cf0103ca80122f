#pragma once

// The tokenizer of the markup language. It turns the characters of a `MarkupText` into tokens
// in one pass with one character of look-ahead, which here is simply the position it stopped
// at. It scans bytes: every character that matters to it is ASCII (apart from U+00A0, whose
// two bytes it matches as a pair), so the bytes of a run between two such characters are
// copied in one piece. It hands out one token object of its own, refilled by every step, so
// that a step builds no token and moves none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parser_nivra/components/char_iterator/line_positions.h"
#include "parser_nivra/components/char_iterator/markup_text.h"
#include "parser_nivra/components/char_iterator/shared_spans.h"
#include "parser_nivra/tokenizer/token.h"

namespace nivra {

enum class TokenizerState : std::uint8_t {
    Attributes = 0,
    Text = 1,
    LineStart = 2,
    RawContent = 3,
    RawTerminated = 4,
    RawAttributes = 5,
    DocumentStart = 6,
    // Never stored: moving to it leaves the tokenizer without a state, after which it only
    // answers the end.
    None = 7,
};

namespace tokenizer_detail {

// Elements whose content is read raw, up to the next "<>".
bool opens_raw_content(std::string_view name) noexcept;

}  // namespace tokenizer_detail

class Tokenizer {
  public:
    // `input` is the text `text` was read from; line numbers count its lines. Both outlive
    // the tokenizer. `counters` receive the position of each token and, at the end, the
    // input's length as the offset.
    Tokenizer(MarkupText text, std::string_view input, SharedCounters& counters) noexcept
        : text_(std::move(text)),
          chars_(text_.chars()),
          lines_(input),
          counters_(&counters),
          input_size_(input.size()) {}
    // The characters are viewed where the tokenizer holds them, so it stays where it is made.
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    // The next token, or null at the end of the input (from every state). The token belongs
    // to the tokenizer and is overwritten by the next call; the caller may move its text out.
    Token* next();

    // Line and line start of the first character of the last token.
    std::uint64_t token_line() const noexcept { return lines_.line(); }
    std::uint64_t token_line_start() const noexcept { return lines_.line_start(); }

  private:
    using State = TokenizerState;

    bool at_end() const noexcept { return pos_ >= chars_.size(); }
    char peek() const noexcept { return chars_[pos_]; }

    // Appends the escape whose backslash was just read; false when the input ended there
    // (the backslash then stands for itself).
    bool append_escape(std::string& out);
    // Text from the current position up to a line end or "<", which stays unread.
    void text_run(std::string& out);
    void attribute_word(std::string& out);
    void quoted_word(char quote, std::string& out);

    // Makes the token one of `kind` with no text; the state handlers then fill it.
    Token& emit(TokenKind kind) noexcept {
        token_.kind = kind;
        token_.text.clear();
        token_.level = 0;
        token_.carriage_return = false;
        return token_;
    }

    void line_start();
    void text();
    void after_open();
    void attributes(State state);
    void raw_content();

    MarkupText text_;
    std::string_view chars_;
    LinePositions lines_;
    SharedCounters* counters_;
    std::size_t input_size_;
    std::size_t pos_ = 0;
    TokenizerState state_ = TokenizerState::DocumentStart;
    Token token_;
};

}  // namespace nivra
