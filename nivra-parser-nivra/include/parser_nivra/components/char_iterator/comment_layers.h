#pragma once

// The comment layers that sit between the line-counting layer and the tokenizer. A comment is
// "<<", a body and ">>". The three layers read comments the same way and differ only in what
// a finished comment does; they share the reading through a static base, so the layer that a
// parse chooses costs no virtual call per character.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parser_nivra/components/char_iterator/line_counting_source.h"
#include "parser_nivra/components/char_iterator/shared_spans.h"
#include "shared/utils/char_source.h"
#include "shared/utils/utf8.h"

namespace nivra {

// What the layers need to know of a comment's body: whether it is empty, and whether it is one
// of the private-region markers. Bodies can be long, so only their first characters are kept.
class CommentBody {
  public:
    void add(std::int32_t c) noexcept {
        if (length_ < head_.size()) {
            head_[length_] = c;
        }
        ++length_;
    }
    bool empty() const noexcept { return length_ == 0; }
    bool equals(std::string_view ascii) const noexcept {
        if (length_ != ascii.size()) {
            return false;
        }
        for (std::size_t i = 0; i < length_; ++i) {
            if (head_[i] != static_cast<unsigned char>(ascii[i])) {
                return false;
            }
        }
        return true;
    }

  private:
    std::array<std::int32_t, 8> head_{};
    std::size_t length_ = 0;
};

template <typename Derived>
class CommentLayer {
  public:
    std::int32_t next_char() {
        // Most characters are neither "<" nor a backslash and nothing is held back: they pass
        // straight through.
        if (pending_ == kNothingPending && !hiding_) {
            const std::int32_t c = inner_.next_char();
            if (c != '<' && c != '\\' && c >= 0) {
                return c;
            }
            return filter(c);
        }
        return filter(next_raw());
    }

    std::string rest() {
        std::string out;
        for (std::int32_t c = next_char(); c >= 0; c = next_char()) {
            utf8::append(out, c);
        }
        return out;
    }

    SharedCounters& counters() const noexcept { return inner_.counters(); }

  protected:
    static constexpr std::int32_t kNothingPending = -2;
    static constexpr std::int32_t kBackslashOwed = -1;
    // Marks a character that `next_raw` took from `pending_` rather than from below: it is
    // handed out without being looked at again. Code points stay below 0x110000.
    static constexpr std::int32_t kHeld = 0x40000000;
    static constexpr std::int32_t kHeldBackslash = kHeld | 0x200000;

    explicit CommentLayer(LineCountingSource inner) : inner_(std::move(inner)) {}

    // Hooks of the derived layers; the defaults do nothing.
    void comment_finished(const CommentBody&, std::uint64_t) {}
    void input_ended() {}

    LineCountingSource inner_;
    std::int32_t pending_ = kNothingPending;
    bool hiding_ = false;

  private:
    Derived& derived() { return static_cast<Derived&>(*this); }

    // The next character from below, or the one held back.
    std::int32_t next_raw() {
        if (pending_ == kBackslashOwed) {
            const std::int32_t c = inner_.next_char();
            pending_ = c < 0 ? kNothingPending : c;
            return kHeldBackslash;
        }
        if (pending_ >= 0) {
            const std::int32_t c = pending_;
            pending_ = kNothingPending;
            return kHeld | c;
        }
        return inner_.next_char();
    }

    // Handles `c` (read with `next_raw`) and reads on until a character can be handed out.
    // Characters held back after a "<" or a backslash are handed out as they are.
    std::int32_t filter(std::int32_t c) {
        for (;; c = next_raw()) {
            std::int32_t out;
            if (c >= kHeld) {
                out = c == kHeldBackslash ? '\\' : c & ~kHeld;
            } else if (c < 0) {
                derived().input_ended();
                return CharSource::kEnd;
            } else if (c == '\\') {
                // The escaped character travels on untouched so that it cannot open a
                // comment; the tokenizer still sees the backslash and resolves the escape.
                const std::int32_t d = inner_.next_char();
                pending_ = d < 0 ? kNothingPending : d;
                out = '\\';
            } else if (c == '<') {
                const std::uint64_t after_open = inner_.counters().offset;
                const std::int32_t d = inner_.next_char();
                if (d == '<') {
                    CommentBody body;
                    read_comment(body);
                    derived().comment_finished(body, after_open);
                    continue;
                }
                if (d == '\\') {
                    pending_ = kBackslashOwed;
                } else if (d >= 0) {
                    pending_ = d;
                }
                out = '<';
            } else {
                out = c;
            }
            // A hidden region swallows everything, including characters held back after a
            // "<" or a backslash; otherwise they would leak out of it.
            if (!hiding_) {
                return out;
            }
        }
    }

    // Reads a comment body after its "<<" up to and including its ">>" or the end of input.
    void read_comment(CommentBody& body) {
        for (;;) {
            const std::int32_t c = inner_.next_char();
            if (c < 0) {
                return;
            }
            if (c == '\\') {
                const std::int32_t d = inner_.next_char();
                if (d < 0) {
                    return;
                }
                body.add(d);
                continue;
            }
            if (c == '>') {
                const std::int32_t d = inner_.next_char();
                if (d < 0 || d == '>') {
                    return;
                }
                // A lone ">" goes together with the character after it, unless that character
                // is a backslash, which escapes the next one into the body.
                if (d == '\\') {
                    const std::int32_t e = inner_.next_char();
                    if (e < 0) {
                        return;
                    }
                    body.add(e);
                }
                continue;
            }
            body.add(c);
        }
    }
};

// Comments vanish; nothing is ever hidden.
class CommentStripper final : public CommentLayer<CommentStripper> {
  public:
    explicit CommentStripper(LineCountingSource inner) : CommentLayer(std::move(inner)) {}
};

// A non-empty comment hides everything up to its matching empty comment; regions nest.
class MarkedRegionFilter final : public CommentLayer<MarkedRegionFilter> {
  public:
    explicit MarkedRegionFilter(LineCountingSource inner) : CommentLayer(std::move(inner)) {}

  private:
    friend class CommentLayer<MarkedRegionFilter>;

    void comment_finished(const CommentBody& body, std::uint64_t) {
        if (!body.empty()) {
            hiding_ = true;
            ++depth_;
        } else if (hiding_) {
            if (--depth_ == 0) {
                hiding_ = false;
                pending_ = kNothingPending;
            }
        }
    }

    std::uint64_t depth_ = 0;
};

// Only "<<p>>", "<<priv>>" and "<<private>>" open a hidden region; each region's byte span,
// from its marker's first "<" to the end of the closing "<<>>", is recorded.
class PrivateRegionFilter final : public CommentLayer<PrivateRegionFilter> {
  public:
    PrivateRegionFilter(LineCountingSource inner, HiddenSpans& spans)
        : CommentLayer(std::move(inner)), spans_(&spans) {}

  private:
    friend class CommentLayer<PrivateRegionFilter>;

    static bool is_marker(const CommentBody& body) noexcept {
        return body.equals("p") || body.equals("priv") || body.equals("private");
    }

    void comment_finished(const CommentBody& body, std::uint64_t after_open) {
        if (!hiding_) {
            if (is_marker(body)) {
                region_open_ = true;
                region_start_ = after_open > 0 ? after_open - 1 : 0;
                hiding_ = true;
                depth_ += 1;
            }
            return;
        }
        if (!body.empty()) {
            ++depth_;
            return;
        }
        if (--depth_ == 0) {
            hiding_ = false;
            pending_ = kNothingPending;
            close_region();
        }
    }

    void input_ended() { close_region(); }

    void close_region() {
        if (region_open_) {
            spans_->emplace_back(region_start_, counters().offset);
            region_open_ = false;
        }
    }

    bool region_open_ = false;
    std::uint64_t region_start_ = 0;
    std::uint64_t depth_ = 0;
    HiddenSpans* spans_;
};

}  // namespace nivra
