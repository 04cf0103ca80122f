/*
 * Gives a POSIX descriptor one owner and returns failures of open, lock, read and write as IoError
 * values. A value of -1 means nothing is owned, and those four calls are tried again when a signal
 * breaks them off. Reads and writes continue from the descriptor's current position; nothing here
 * rewinds it.
 */
#include "utils/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include <unicode/utf8.h>

namespace nivra::files::detail {

std::expected<FileDescriptor, IoError> FileDescriptor::open(std::string_view path, int flags,
                                                            unsigned mode) {
    // Otherwise c_str() would end at the NUL and name a different file.
    if (path.find('\0') != std::string_view::npos) {
        return std::unexpected(
            IoError::of(IoErrorKind::invalid_input, "file name contained an unexpected NUL byte"));
    }
    // A string_view need not end in a NUL, which ::open requires.
    const std::string terminated(path);
    int fd;
    do {
        fd = ::open(terminated.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::unexpected(IoError::from_errno(errno));
    }
    return FileDescriptor(fd);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::expected<void, IoError> FileDescriptor::lock(int operation) const {
    // With LOCK_NB in operation, a lock held elsewhere comes back as an error at once.
    while (::flock(fd_, operation) != 0) {
        if (errno != EINTR) {
            return std::unexpected(IoError::from_errno(errno));
        }
    }
    return {};
}

void FileDescriptor::unlock() const noexcept {
    ::flock(fd_, LOCK_UN);
}

std::expected<std::string, IoError> FileDescriptor::read_all() const {
    std::string content;
    struct stat info {};
    // The size only saves reallocations: a file may grow or shrink meanwhile, and a pipe has none.
    // The end is known only when read returns 0.
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[64 * 1024];
    while (true) {
        const auto count = ::read(fd_, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(IoError::from_errno(errno));
        }
        if (count == 0) {
            return content;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::expected<void, IoError> FileDescriptor::write_all(std::string_view bytes) const {
    while (!bytes.empty()) {
        const auto count = ::write(fd_, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(IoError::from_errno(errno));
        }
        if (count == 0) {
            return std::unexpected(
                IoError::of(IoErrorKind::write_zero, "failed to write whole buffer"));
        }
        // A write may take only a part: if it takes 6 of 10 bytes, the next round offers the last
        // 4.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

bool is_valid_utf8(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t offset = 0;
    while (offset < length) {
        UChar32 code_point;
        // U8_NEXT moves offset past the sequence and sets a negative code point when it is
        // ill-formed. Empty text never gets here and is valid.
        U8_NEXT(bytes, offset, length, code_point);
        if (code_point < 0) {
            return false;
        }
    }
    return true;
}

IoError invalid_utf8() {
    return IoError::of(IoErrorKind::invalid_data, "stream did not contain valid UTF-8");
}

}  // namespace nivra::files::detail
