#pragma once

// The owner of a POSIX file descriptor, with the whole-file reads and writes its users share.
// Failures are the failing call's error number, as a std::error_code in the generic
// category, so that each caller reports them in its own error type.

#include <expected>
#include <string>
#include <string_view>
#include <system_error>

namespace nivra {

class UniqueFd {
  public:
    UniqueFd() noexcept = default;
    // Takes `fd` over; a negative number owns nothing, so the result of a failed call such
    // as open(2) can be handed in and checked with `is_open`.
    explicit UniqueFd(int fd) noexcept : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const noexcept { return fd_; }
    bool is_open() const noexcept { return fd_ >= 0; }

    // Closes now, so that a failing close is seen (data written to a file may fail only
    // there); the descriptor is given up either way.
    std::error_code close() noexcept;

    // Reads to the end; interrupted reads are repeated.
    std::expected<std::string, std::error_code> read_all() const;
    // Writes every byte; interrupted writes are repeated. A write that takes no byte fails
    // with `std::errc::io_error`, rather than being tried forever.
    std::expected<void, std::error_code> write_all(std::string_view bytes) const;

  private:
    int fd_ = -1;
};

}  // namespace nivra
