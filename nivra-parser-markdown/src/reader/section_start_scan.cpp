#include "reader/section_start_scan.h"

#include <cstring>

namespace nivra::markdown {

SectionStartScan::SectionStartScan(std::string_view text) noexcept
    : text_(text), has_carriage_returns_(text.find('\r') != std::string_view::npos) {}

std::uint64_t SectionStartScan::of_line(int line) noexcept {
    if (line < 1) {
        return 0;
    }
    if (line < line_) {
        line_ = 1;
        line_start_ = 0;
        after_line_feed_ = 0;
    }
    // Lines beyond the text start at its end.
    while (line_ < line && next_line()) {
    }
    return after_line_feed_;
}

bool SectionStartScan::next_line() noexcept {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* const from = begin + line_start_;
    const auto* line_feed = static_cast<const char*>(std::memchr(from, '\n', end - from));
    const char* stop = line_feed;
    if (has_carriage_returns_) {
        // Bounding this search by the line feed keeps it within the current line and lets the CR
        // of a CR LF pair win.
        const auto* carriage_return =
            static_cast<const char*>(std::memchr(from, '\r', (line_feed ? line_feed : end) - from));
        if (carriage_return != nullptr) {
            stop = carriage_return;
        }
    }
    if (stop == nullptr) {
        line_start_ = text_.size();
        line_ = line_ + 1;
        return false;
    }
    const char* next = stop + 1;
    if (*stop == '\r' && next != end && *next == '\n') {
        ++next;
    }
    line_start_ = static_cast<std::size_t>(next - begin);
    if (next[-1] == '\n') {
        after_line_feed_ = line_start_;
    }
    ++line_;
    return true;
}

}  // namespace nivra::markdown
