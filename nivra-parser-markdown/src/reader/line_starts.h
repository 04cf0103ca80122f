#pragma once

// Byte offsets of the line starts of a text, counting LF, CR and CR LF as line ends the way
// the CommonMark reader numbers its lines.

#include <cstdint>
#include <string_view>
#include <vector>

namespace nivra::markdown {

class LineStarts {
  public:
    explicit LineStarts(std::string_view text);

    // The offset of the first byte of a 1-based line; lines beyond the text give its end.
    std::uint64_t of_line(int line) const noexcept;

  private:
    std::vector<std::uint64_t> starts_;
    std::uint64_t size_;
};

}  // namespace nivra::markdown
