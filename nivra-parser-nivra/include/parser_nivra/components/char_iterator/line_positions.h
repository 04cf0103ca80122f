#pragma once

// Line number and line start of a byte offset in the input of a markup parse. CR, LF and
// CR LF each end one line, and a line break still belongs to the line it ends. Offsets are
// asked in ascending order, so the whole parse scans each byte once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nivra {

class LinePositions {
  public:
    explicit LinePositions(std::string_view input) noexcept
        : input_(input), has_cr_(input.find('\r') != std::string_view::npos) {}

    // Moves on to `offset`, which is not below the last one asked.
    void advance_to(std::size_t offset) noexcept {
        if (offset <= scanned_) {
            return;
        }
        if (!has_cr_) {
            const char* base = input_.data();
            const char* at = base + scanned_;
            const char* const end = base + offset;
            while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
                at = static_cast<const char*>(found) + 1;
                ++line_;
                line_start_ = static_cast<std::uint64_t>(at - base);
            }
            scanned_ = offset;
            return;
        }
        for (std::size_t i = scanned_; i < offset; ++i) {
            const char c = input_[i];
            // The CR of a CR LF pair ends nothing; its LF ends the line.
            if (c == '\n' || (c == '\r' && (i + 1 >= input_.size() || input_[i + 1] != '\n'))) {
                ++line_;
                line_start_ = i + 1;
            }
        }
        scanned_ = offset;
    }

    std::uint64_t line() const noexcept { return line_; }
    std::uint64_t line_start() const noexcept { return line_start_; }

  private:
    std::string_view input_;
    bool has_cr_;
    std::size_t scanned_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t line_start_ = 0;
};

}  // namespace nivra
