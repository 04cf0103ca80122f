#pragma once

// Finds the next of a few bytes that matter: the delimiters that end a run of the markup
// tokenizer, the bytes that HTML must escape, the first byte that is not ASCII. Most text is
// long runs between them, so the search compares 16 bytes at a time and the run is then
// copied in one piece, as memchr does for a single byte. The last bytes of the input, fewer
// than a block, are compared one at a time: the search never reads past the end.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nivra::byte_scan {

#if defined(__SSE2__)
namespace detail {

// Moves `pos` on 16 bytes at a time while `block_hits` finds no byte that matters in the block
// there (it gives them as the bits of a mask); true, with `pos` at the first such byte, when it
// finds one. Stops once fewer than 16 bytes are left.
template <typename BlockHits>
inline bool find_in_blocks(const char* data, std::size_t& pos, std::size_t size,
                           BlockHits block_hits) noexcept {
    while (size - pos >= 16) {
        const int mask = block_hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos)));
        if (mask != 0) {
            pos += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            return true;
        }
        pos += 16;
    }
    return false;
}

}  // namespace detail
#endif

// The position of the first byte in [pos, size) of `data` that equals one of `Stops`, or
// `size` when there is none.
template <char... Stops>
inline std::size_t find_first_of(const char* data, std::size_t pos, std::size_t size) noexcept {
    static_assert(sizeof...(Stops) > 0);
#if defined(__SSE2__)
    if (detail::find_in_blocks(data, pos, size, [](__m128i block) {
            __m128i hits = _mm_setzero_si128();
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Stops)))), ...);
            return _mm_movemask_epi8(hits);
        })) {
        return pos;
    }
#endif
    for (; pos < size; ++pos) {
        const char c = data[pos];
        if (((c == Stops) || ...)) {
            return pos;
        }
    }
    return size;
}

// The position of the first byte in [pos, size) of `data` with its high bit set (not ASCII),
// or `size` when there is none.
inline std::size_t find_first_non_ascii(const char* data, std::size_t pos,
                                        std::size_t size) noexcept {
#if defined(__SSE2__)
    if (detail::find_in_blocks(data, pos, size,
                               [](__m128i block) { return _mm_movemask_epi8(block); })) {
        return pos;
    }
#endif
    for (; pos < size; ++pos) {
        if (static_cast<unsigned char>(data[pos]) >= 0x80) {
            return pos;
        }
    }
    return size;
}

}  // namespace nivra::byte_scan
