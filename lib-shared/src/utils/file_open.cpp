/*
 * Turns a path held as a view into an owned descriptor or an error value, never an exception for a
 * failed open.
 */
#include "utils/file_open.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace nivra::files::detail {

std::expected<UniqueFd, IoError> open(std::string_view path, int flags, unsigned mode) {
    if (path.find('\0') != std::string_view::npos) {
        return std::unexpected(
            IoError::of(IoErrorKind::invalid_input, "file name contained an unexpected NUL byte"));
    }
    // A view need not end in a NUL, which the system call relies on, so the path is copied.
    const std::string terminated(path);
    int fd;
    do {
        fd = ::open(terminated.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    // Only here is errno read for the result, after interrupted calls have been retried.
    if (fd < 0) {
        return std::unexpected(IoError::from_errno(errno));
    }
    return UniqueFd(fd);
}

IoError invalid_utf8() {
    return IoError::of(IoErrorKind::invalid_data, "stream did not contain valid UTF-8");
}

}  // namespace nivra::files::detail
