#pragma once

// An owned POSIX file descriptor and the few calls the file helpers share.

#include <expected>
#include <string>
#include <string_view>

#include "shared/errors/io_error.h"

namespace nivra::files::detail {

class FileDescriptor {
  public:
    // Opens with O_CLOEXEC added; a path holding a NUL byte is refused before any call.
    static std::expected<FileDescriptor, IoError> open(std::string_view path, int flags,
                                                       unsigned mode = 0);

    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const noexcept { return fd_; }

    // flock(2) over the whole file, waiting until granted; interrupted waits are repeated.
    std::expected<void, IoError> lock(int operation) const;
    // Releases a flock; failures are ignored, closing the descriptor releases it anyway.
    void unlock() const noexcept;
    std::expected<std::string, IoError> read_all() const;
    // Writes every byte; interrupted writes are repeated, a write taking no byte fails with
    // kind "write zero".
    std::expected<void, IoError> write_all(std::string_view bytes) const;

  private:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    int fd_ = -1;
};

bool is_valid_utf8(std::string_view text) noexcept;

// The error of text that is not UTF-8.
IoError invalid_utf8();

}  // namespace nivra::files::detail
