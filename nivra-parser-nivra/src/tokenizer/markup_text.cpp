#include "parser_nivra/components/char_iterator/markup_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace nivra {

namespace {

// What the comment modes need to know of a comment's body: whether it is empty, and whether
// it is one of the private-region markers. Bodies can be long, so only their first bytes are
// kept.
class CommentBody {
  public:
    void add(char c) noexcept {
        if (length_ < head_.size()) {
            head_[length_] = c;
        }
        ++length_;
    }
    bool empty() const noexcept { return length_ == 0; }
    bool equals(std::string_view ascii) const noexcept {
        return length_ == ascii.size() && std::string_view(head_.data(), length_) == ascii;
    }

  private:
    std::array<char, 8> head_{};
    std::size_t length_ = 0;
};

bool is_marker(const CommentBody& body) noexcept {
    return body.equals("p") || body.equals("priv") || body.equals("private");
}

// The length of the UTF-8 sequence that starts with `lead` (1 for anything not a lead byte).
std::size_t sequence_length(unsigned char lead) noexcept {
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

}  // namespace

// Reads the input once, copying every character that is not part of a comment or a hidden
// region, and records where the copy jumps ahead in the input.
class MarkupText::Filter {
  public:
    Filter(std::string_view input, CommentMode mode, HiddenSpans& spans, MarkupText& out)
        : in_(input), mode_(mode), spans_(spans), out_(out) {
        out_.kept_.reserve(input.size());
    }

    void run() {
        std::size_t i = 0;
        const std::size_t n = in_.size();
        while (i < n) {
            std::size_t run = i;
            while (run < n && in_[run] != '<' && in_[run] != '\\') {
                ++run;
            }
            keep(i, run);
            i = run;
            if (i == n) {
                break;
            }
            if (in_[i] == '\\') {
                // The escaped character travels on untouched, so it cannot open a comment;
                // the tokenizer still sees the backslash and resolves the escape.
                i = keep(i, std::min(n, i + 2));
                continue;
            }
            if (i + 1 < n && in_[i + 1] == '<') {
                const std::size_t start = i;
                CommentBody body;
                i = read_comment(i + 2, body);
                comment_finished(body, start, i);
                continue;
            }
            // A lone "<" hands on the character after it untouched; after "<\" the character
            // after the backslash too.
            const std::size_t held = i + 1 < n && in_[i + 1] == '\\' ? 3 : 2;
            i = keep(i, std::min(n, i + held));
        }
        close_region(n);
    }

  private:
    // Copies [begin, end) of the input unless a region hides it; gives `end`.
    std::size_t keep(std::size_t begin, std::size_t end) {
        if (hiding_ || begin == end) {
            return end;
        }
        std::string& kept = out_.kept_;
        const Shift& last = out_.shifts_.empty() ? Shift{0, 0} : out_.shifts_.back();
        if (last.input + (kept.size() - last.from) != begin) {
            out_.shifts_.push_back({kept.size(), begin});
        }
        kept.append(in_.substr(begin, end - begin));
        return end;
    }

    // Reads a comment body from `i`, just after its "<<", up to and including its ">>" or the
    // end of the input; gives the offset after it.
    std::size_t read_comment(std::size_t i, CommentBody& body) const {
        const std::size_t n = in_.size();
        while (i < n) {
            const char c = in_[i++];
            if (c == '\\') {
                if (i == n) {
                    return i;
                }
                body.add(in_[i++]);
                continue;
            }
            if (c == '>') {
                if (i == n) {
                    return i;
                }
                const char d = in_[i++];
                if (d == '>') {
                    return i;
                }
                // A lone ">" goes together with the character after it, unless that character
                // is a backslash, which escapes the next one into the body.
                if (d == '\\') {
                    if (i == n) {
                        return i;
                    }
                    body.add(in_[i++]);
                } else {
                    i += sequence_length(static_cast<unsigned char>(d)) - 1;
                }
                continue;
            }
            body.add(c);
        }
        return i;
    }

    // `start` is the offset of the comment's first "<", `end` the offset after its ">>".
    void comment_finished(const CommentBody& body, std::size_t start, std::size_t end) {
        switch (mode_) {
            case CommentMode::Keep:
            case CommentMode::Strip:
                return;
            case CommentMode::HideMarked:
                if (!body.empty()) {
                    hiding_ = true;
                    ++depth_;
                } else if (hiding_ && --depth_ == 0) {
                    hiding_ = false;
                }
                return;
            case CommentMode::HidePrivate:
            default:
                if (!hiding_) {
                    if (is_marker(body)) {
                        region_open_ = true;
                        region_start_ = start;
                        hiding_ = true;
                        depth_ = 1;
                    }
                    return;
                }
                if (!body.empty()) {
                    ++depth_;
                } else if (--depth_ == 0) {
                    hiding_ = false;
                    close_region(end);
                }
                return;
        }
    }

    void close_region(std::size_t end) {
        if (region_open_) {
            spans_.emplace_back(region_start_, end);
            region_open_ = false;
        }
    }

    std::string_view in_;
    CommentMode mode_;
    HiddenSpans& spans_;
    MarkupText& out_;
    bool hiding_ = false;
    std::uint64_t depth_ = 0;
    bool region_open_ = false;
    std::uint64_t region_start_ = 0;
};

MarkupText::MarkupText(MarkupText&& other) noexcept
    : owns_chars_(other.owns_chars_),
      kept_(std::move(other.kept_)),
      chars_(owns_chars_ ? std::string_view(kept_) : other.chars_),
      shifts_(std::move(other.shifts_)),
      current_(other.current_),
      next_shift_(other.next_shift_) {}

MarkupText MarkupText::read(std::string_view input, CommentMode mode, HiddenSpans& spans) {
    MarkupText text;
    // Without "<<" no mode changes anything.
    if (mode == CommentMode::Keep || input.find("<<") == std::string_view::npos) {
        text.chars_ = input;
        return text;
    }
    Filter(input, mode, spans, text).run();
    text.owns_chars_ = true;
    text.chars_ = text.kept_;
    return text;
}

}  // namespace nivra
