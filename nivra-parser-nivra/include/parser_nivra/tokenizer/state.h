#pragma once

// The tokenizer of the markup language: the top character layer of a parse. It turns the
// characters of the layer below into tokens in one pass with one character of look-ahead.
// It is a template over that layer so that the stack a parse picks is fixed at compile time.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "parser_nivra/components/char_iterator/shared_spans.h"
#include "parser_nivra/tokenizer/token.h"
#include "shared/utils/char_source.h"
#include "shared/utils/utf8.h"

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

inline constexpr std::int32_t kEnd = CharSource::kEnd;
inline constexpr std::int32_t kNoBreakSpace = 0xA0;

inline bool is_line_end(std::int32_t c) noexcept {
    return c == '\n' || c == '\r';
}

inline bool ends_word(std::int32_t c) noexcept {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '<' || c == '>' ||
           c == kNoBreakSpace;
}

inline bool ends_name(std::int32_t c) noexcept {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '>' || c == kNoBreakSpace ||
           c == kEnd;
}

// Elements whose content is read raw, up to the next "<>".
bool opens_raw_content(std::string_view name) noexcept;

}  // namespace tokenizer_detail

template <typename Source>
class Tokenizer {
  public:
    Tokenizer(Source source, SharedCounters& counters)
        : source_(std::move(source)), counters_(&counters) {}

    // The next token, or none at the end of the input (from every state).
    std::optional<Token> next() {
        std::int32_t c = lookahead_;
        lookahead_ = tokenizer_detail::kEnd;
        if (c == tokenizer_detail::kEnd) {
            c = source_.next_char();
        }
        if (c == tokenizer_detail::kEnd) {
            return std::nullopt;
        }
        token_line_ = counters_->line;
        token_line_start_ = counters_->line_start;
        const TokenizerState state = state_;
        state_ = TokenizerState::None;
        switch (state) {
            case TokenizerState::DocumentStart:
            case TokenizerState::LineStart:
                return line_start(c);
            case TokenizerState::Text:
                return text(c);
            case TokenizerState::Attributes:
                return attributes(c, TokenizerState::Attributes);
            case TokenizerState::RawAttributes:
                return attributes(c, TokenizerState::RawAttributes);
            case TokenizerState::RawContent:
                return raw_content(c);
            case TokenizerState::RawTerminated:
                lookahead_ = c;
                state_ = TokenizerState::Text;
                return Token::terminator();
            case TokenizerState::None:
                return std::nullopt;
        }
        throw std::logic_error("Invalid state: None");
    }

    // Line and line start of the first character of the last token.
    std::uint64_t token_line() const noexcept { return token_line_; }
    std::uint64_t token_line_start() const noexcept { return token_line_start_; }

    Source& source() noexcept { return source_; }

  private:
    using State = TokenizerState;
    static constexpr std::int32_t kEnd = tokenizer_detail::kEnd;

    std::int32_t read() { return source_.next_char(); }

    // The character after a backslash; at the end of the input the backslash stands for
    // itself.
    static std::int32_t unescape(std::int32_t c) noexcept {
        switch (c) {
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            case kEnd:
                return '\\';
            default:
                return c;
        }
    }

    // Appends the escape that follows a backslash; false when the input ended.
    bool append_escape(std::string& out) {
        const std::int32_t d = read();
        utf8::append(out, unescape(d));
        return d != kEnd;
    }

    // Collects text from `c` up to a line end or "<", which becomes the look-ahead.
    void text_run(std::int32_t c, std::string& out) {
        while (c != kEnd && !tokenizer_detail::is_line_end(c) && c != '<') {
            if (c == '\\') {
                if (!append_escape(out)) {
                    return;
                }
            } else {
                utf8::append(out, c);
            }
            c = read();
        }
        lookahead_ = c;
    }

    std::optional<Token> line_start(std::int32_t c) {
        switch (c) {
            case '\n':
                state_ = State::LineStart;
                return Token::newline(false);
            case '\r': {
                const std::int32_t d = read();
                if (d != '\n') {
                    lookahead_ = d;
                }
                state_ = State::LineStart;
                return Token::newline(true);
            }
            case '#': {
                std::uint8_t level = 0;
                std::int32_t d = read();
                while (d == '#') {
                    ++level;  // wraps: the level is the count of further "#" modulo 256
                    d = read();
                }
                if (d != ' ') {
                    lookahead_ = d;
                }
                state_ = State::Text;
                return Token::heading(level);
            }
            case '@': {
                const std::int32_t d = read();
                if (d != ' ') {
                    lookahead_ = d;
                }
                state_ = State::Text;
                return Token::tagline();
            }
            default:
                return text(c);
        }
    }

    std::optional<Token> text(std::int32_t c) {
        if (tokenizer_detail::is_line_end(c)) {
            return line_start(c);
        }
        if (c == '<') {
            return after_open(read());
        }
        std::string out;
        text_run(c, out);
        state_ = State::Text;
        return Token::text_of(std::move(out));
    }

    // After a "<" in text: `d` is the character that follows it.
    std::optional<Token> after_open(std::int32_t d) {
        switch (d) {
            case '\t':
            case ' ': {
                std::string out = "<";
                text_run(d, out);
                state_ = State::Text;
                return Token::text_of(std::move(out));
            }
            case '\n':
            case '\r':
                lookahead_ = d;
                state_ = State::Text;
                return Token::text_of("<");
            case kEnd:
                return Token::orphaned_open();
            case '>':
                state_ = State::Text;
                return Token::terminator();
            default:
                break;
        }
        std::string name;
        utf8::append(name, d);
        std::int32_t c = read();
        while (!tokenizer_detail::ends_name(c)) {
            // Stray "<" and backslashes inside a name are dropped without ending it.
            if (c != '<' && c != '\\') {
                utf8::append(name, c);
            }
            c = read();
        }
        lookahead_ = c;
        state_ =
            tokenizer_detail::opens_raw_content(name) ? State::RawAttributes : State::Attributes;
        return Token::element(std::move(name));
    }

    std::optional<Token> attributes(std::int32_t c, State state) {
        while (c == '\t' || c == '\n' || c == '\r' || c == ' ' ||
               c == tokenizer_detail::kNoBreakSpace) {
            c = read();
        }
        if (c == kEnd) {
            return Token::unterminated();
        }
        if (c == '"' || c == '\'') {
            std::string word;
            quoted_word(c, word);
            state_ = state;
            return Token::attribute(std::move(word));
        }
        if (c == '>') {
            state_ = state == State::Attributes ? State::Text : State::RawContent;
            return Token::complete();
        }
        std::string word;
        if (c == '\\' && state == State::Attributes) {
            const std::int32_t d = read();
            utf8::append(word, unescape(d));
            if (d == kEnd) {
                state_ = state;
                return Token::attribute(std::move(word));
            }
        } else {
            utf8::append(word, c);
        }
        attribute_word(word);
        state_ = state;
        return Token::attribute(std::move(word));
    }

    void attribute_word(std::string& out) {
        std::int32_t c = read();
        while (c != kEnd && !tokenizer_detail::ends_word(c)) {
            if (c == '\\') {
                if (!append_escape(out)) {
                    return;
                }
            } else {
                utf8::append(out, c);
            }
            c = read();
        }
        lookahead_ = c;
    }

    void quoted_word(std::int32_t quote, std::string& out) {
        for (std::int32_t c = read(); c != kEnd; c = read()) {
            if (c == quote) {
                return;
            }
            if (c == '>') {
                lookahead_ = c;
                return;
            }
            if (c == '\\') {
                if (!append_escape(out)) {
                    return;
                }
            } else {
                utf8::append(out, c);
            }
        }
    }

    std::optional<Token> raw_content(std::int32_t c) {
        std::string out;
        bool terminated = false;
        while (c != kEnd) {
            if (c == '<') {
                const std::int32_t d = read();
                if (d == '>') {
                    terminated = true;
                    break;
                }
                // "<" and whatever follows it stay as written, so "<<>" does not end the block.
                out.push_back('<');
                if (d == kEnd) {
                    break;
                }
                utf8::append(out, d);
            } else if (c == '\\') {
                if (!append_escape(out)) {
                    break;
                }
            } else {
                utf8::append(out, c);
            }
            c = read();
        }
        state_ = terminated ? State::RawTerminated : State::RawContent;
        return Token::text_of(std::move(out));
    }

    Source source_;
    SharedCounters* counters_;
    std::uint64_t token_line_ = 1;
    std::uint64_t token_line_start_ = 0;
    std::int32_t lookahead_ = kEnd;
    TokenizerState state_ = TokenizerState::DocumentStart;
};

}  // namespace nivra
