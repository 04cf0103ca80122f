#pragma once

// Inline UTF-8 helpers for the per-character paths of the markup parser.

#include <cstdint>
#include <string>

#include "shared/utils/strings.h"

namespace nivra::utf8 {

inline constexpr std::int32_t kEnd = -1;

inline std::uint64_t encoded_length(std::int32_t c) noexcept {
    if (c < 0x80) {
        return 1;
    }
    if (c < 0x800) {
        return 2;
    }
    if (c < 0x10000) {
        return 3;
    }
    return 4;
}

inline void append(std::string& out, std::int32_t c) {
    if (c >= 0 && c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else {
        strings::append_utf8(out, static_cast<char32_t>(c));
    }
}

}  // namespace nivra::utf8
