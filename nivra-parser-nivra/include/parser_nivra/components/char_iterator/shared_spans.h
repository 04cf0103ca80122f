#pragma once

// Position counters and hidden spans of one markup parse. They are plain fields of the parse;
// the character layers and the tokenizer reach them by reference, so a character costs no
// reference counting and no indirection beyond one pointer.

#include <cstdint>
#include <utility>
#include <vector>

namespace nivra {

struct SharedCounters {
    // Byte offset of the next character: the UTF-8 length of everything read so far.
    std::uint64_t offset = 0;
    // 1-based line of the last character read.
    std::uint64_t line = 1;
    // Byte offset of the first character of that line.
    std::uint64_t line_start = 0;
};

// (start, end) byte offsets of every hidden private region, in input order.
using HiddenSpans = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

}  // namespace nivra
