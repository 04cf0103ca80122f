#pragma once

// A text lower-cased exactly as `strings::to_lower` does it, for looking the text up in a table
// of lower-case names. Element names and keywords are short ASCII words, which are lower-cased
// into a buffer in the object; only a longer text or one with a non-ASCII byte (which ICU
// lower-cases, and which may then match, as the Kelvin sign matches "k") builds a string.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "shared/utils/strings.h"

namespace nivra {

class LowerCased {
  public:
    // Longer than every name in the element and keyword tables.
    static constexpr std::size_t buffer_size = 32;

    explicit LowerCased(std::string_view text) {
        if (text.size() <= buffer_size && lower_ascii_into_buffer(text)) {
            view_ = std::string_view(buffer_.data(), text.size());
        } else {
            fallback_ = strings::to_lower(text);
            view_ = fallback_;
        }
    }
    // `view()` points into the object itself.
    LowerCased(const LowerCased&) = delete;
    LowerCased& operator=(const LowerCased&) = delete;

    std::string_view view() const noexcept { return view_; }

  private:
    // False, with the buffer partly written, at the first non-ASCII byte.
    bool lower_ascii_into_buffer(std::string_view text) noexcept {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (static_cast<unsigned char>(c) >= 0x80) {
                return false;
            }
            buffer_[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return true;
    }

    std::array<char, buffer_size> buffer_;
    std::string fallback_;
    std::string_view view_;
};

}  // namespace nivra
