#pragma once

// The character source every parser reads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nivra {

class CharSource {
  public:
    // What `next_char` gives once the text is exhausted.
    static constexpr std::int32_t kEnd = -1;

    virtual ~CharSource() = default;

    // A source positioned at the start of the text; the text must outlive the source.
    static std::unique_ptr<CharSource> from_str(std::string_view text);

    // The next code point, advancing past it, or -1 when the text is exhausted (and on
    // every later call). Invalid UTF-8 gives U+FFFD, one per maximal subpart.
    virtual std::int32_t next_char() = 0;
    // The not yet read remainder; the position does not move.
    virtual std::string rest() const = 0;
};

}  // namespace nivra
