#pragma once

// The lowest character layer of a markup parse: it reads the caller's source and keeps the
// shared position counters. CR, LF and CR LF each end one line; the line number moves on
// when the first character of the next line is read, so a line break still belongs to the
// line it ends.

#include <cstdint>
#include <memory>
#include <string>

#include "parser_nivra/components/char_iterator/shared_spans.h"
#include "shared/utils/char_source.h"
#include "shared/utils/utf8.h"

namespace nivra {

class LineCountingSource final {
  public:
    LineCountingSource(std::unique_ptr<CharSource> inner, SharedCounters& counters)
        : inner_(std::move(inner)), counters_(&counters) {}

    std::int32_t next_char() {
        const std::int32_t c = inner_->next_char();
        if (c < 0) {
            return CharSource::kEnd;
        }
        if (line_break_pending_) {
            if (c == '\n' && last_was_cr_) {
                counters_->offset += 1;
                last_was_cr_ = false;
                return c;
            }
            counters_->line += 1;
            counters_->line_start = counters_->offset;
            line_break_pending_ = false;
        }
        counters_->offset += utf8::encoded_length(c);
        if (c == '\r') {
            line_break_pending_ = true;
            last_was_cr_ = true;
        } else if (c == '\n') {
            line_break_pending_ = true;
            last_was_cr_ = false;
        } else {
            last_was_cr_ = false;
        }
        return c;
    }

    // The rest of the input, read through this layer so that the counters stay right.
    std::string rest() {
        std::string out;
        for (std::int32_t c = next_char(); c >= 0; c = next_char()) {
            utf8::append(out, c);
        }
        return out;
    }

    SharedCounters& counters() const noexcept { return *counters_; }

  private:
    std::unique_ptr<CharSource> inner_;
    SharedCounters* counters_;
    bool line_break_pending_ = false;
    bool last_was_cr_ = false;
};

}  // namespace nivra
