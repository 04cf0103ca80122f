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

// The position of the first byte in [pos, size) of `data` that equals one of `Stops`, or
// `size` when there is none.
template <char... Stops>
inline std::size_t find_first_of(const char* data, std::size_t pos, std::size_t size) noexcept {
    static_assert(sizeof...(Stops) > 0);
#if defined(__SSE2__)
    while (size - pos >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Stops)))), ...);
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
        pos += 16;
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
    while (size - pos >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const int mask = _mm_movemask_epi8(block);
        if (mask != 0) {
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
        pos += 16;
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
