#include "reader/line_starts.h"

#include <cstring>

#include "shared/utils/strings.h"

namespace nivra::markdown {

LineStarts::LineStarts(std::string_view text) : size_(text.size()) {
    // Line feeds are the usual line ends; counting them first spares the regrowth of a
    // table with one entry per line.
    starts_.reserve(1 + strings::count_line_feeds(text));
    starts_.push_back(0);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p != end) {
        // Line ends are rare among the bytes, so let the library search for them.
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', (lf ? lf : end) - p));
        const char* stop = cr ? cr : lf;
        if (stop == nullptr) {
            break;
        }
        p = stop + 1;
        if (*stop == '\r' && p != end && *p == '\n') {
            ++p;
        }
        starts_.push_back(static_cast<std::uint64_t>(p - begin));
    }
}

std::uint64_t LineStarts::of_line(int line) const noexcept {
    if (line < 1) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(line - 1);
    return index < starts_.size() ? starts_[index] : size_;
}

}  // namespace nivra::markdown
