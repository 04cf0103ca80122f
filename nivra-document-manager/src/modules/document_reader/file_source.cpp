#include "modules/document_reader/file_source.h"

#include <cerrno>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utils/utf8_text.h"

namespace nivra::file_source {
namespace {

constexpr std::size_t chunk_size = 64 * 1024;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }

  private:
    int fd_;
};

std::expected<std::string, SourceError> read_all(int fd) {
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // Room for the final empty read too, so the text is never moved at the end.
        text.reserve(static_cast<std::size_t>(info.st_size) + chunk_size);
    }
    std::size_t length = 0;
    for (;;) {
        if (text.size() - length < chunk_size) {
            text.resize(length + chunk_size);
        }
        const ssize_t count = ::read(fd, text.data() + length, text.size() - length);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(from_errno(errno));
        }
        if (count == 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    text.resize(length);
    return text;
}

}  // namespace

SourceError from_errno(int error_number) {
    switch (error_number) {
        case ENOENT:
            return SourceError::not_found();
        case EACCES:
        case EPERM:
            return SourceError::permission_denied();
        case ETIMEDOUT:
            return SourceError::time_out();
        case ENOMEM:
            return SourceError::out_of_memory();
        default:
            return SourceError::file_error(std::generic_category().message(error_number));
    }
}

std::expected<std::string, SourceError> read(const std::filesystem::path& path) {
    // The system calls take C strings: a NUL inside the path would quietly name another file.
    if (path.native().find('\0') != std::string::npos) {
        return std::unexpected(SourceError::not_found());
    }
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::status(path, status_error);
    if (status_error || !std::filesystem::exists(status)) {
        return std::unexpected(SourceError::not_found());
    }
    // Non-blocking, so that a pipe without a writer fails at once instead of hanging the
    // reading thread; regular files and folders ignore the flag.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return std::unexpected(from_errno(errno));
    }
    try {
        auto text = read_all(file.get());
        if (text && !utf8_text::is_valid(*text)) {
            return std::unexpected(SourceError::file_error("stream did not contain valid UTF-8"));
        }
        return text;
    } catch (const std::bad_alloc&) {
        return std::unexpected(SourceError::out_of_memory());
    } catch (const std::length_error&) {
        return std::unexpected(SourceError::out_of_memory());
    }
}

}  // namespace nivra::file_source
