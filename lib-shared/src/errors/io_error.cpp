/*
 * Turns operating system error numbers and standard error codes into an IoError: a coarse kind to
 * branch on and a text to show. Numbers go through kind_of and system_text; errors with no number
 * behind them are built directly with of().
 */
#include "shared/errors/io_error.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace nivra {

namespace {

// A number not listed becomes other, but the message made by from_errno still carries it. The
// kinds invalid_data, unexpected_eof and write_zero never come from here.
IoErrorKind kind_of(int error_number) noexcept {
    switch (error_number) {
        case ENOENT:
            return IoErrorKind::not_found;
        case EACCES:
        case EPERM:
            return IoErrorKind::permission_denied;
        case EEXIST:
            return IoErrorKind::already_exists;
        case EISDIR:
            return IoErrorKind::is_a_directory;
        case ENOTDIR:
            return IoErrorKind::not_a_directory;
        case EINVAL:
            return IoErrorKind::invalid_input;
        case EINTR:
            return IoErrorKind::interrupted;
        default:
            return IoErrorKind::other;
    }
}

// strerror is not thread-safe; the GNU strerror_r returns the text it chose.
std::string system_text(int error_number) {
    char buffer[256];
    // The text may lie in buffer or in static storage, so only the returned pointer counts; it is
    // copied into the string before buffer goes away.
    return ::strerror_r(error_number, buffer, sizeof buffer);
}

}  // namespace

std::string_view to_string(IoErrorKind kind) noexcept {
    switch (kind) {
        case IoErrorKind::not_found:
            return "not found";
        case IoErrorKind::permission_denied:
            return "permission denied";
        case IoErrorKind::already_exists:
            return "already exists";
        case IoErrorKind::is_a_directory:
            return "is a directory";
        case IoErrorKind::not_a_directory:
            return "not a directory";
        case IoErrorKind::invalid_input:
            return "invalid input";
        case IoErrorKind::invalid_data:
            return "invalid data";
        case IoErrorKind::unexpected_eof:
            return "unexpected end of file";
        case IoErrorKind::write_zero:
            return "write zero";
        case IoErrorKind::interrupted:
            return "interrupted";
        case IoErrorKind::other:
            break;
    }
    return "other";
}

// The caller must read errno before another call can change it. ENOENT, 2 on Linux, gives
// not_found and a text ending in "(os error 2)".
IoError IoError::from_errno(int error_number) {
    return IoError{kind_of(error_number),
                   fmt::format("{} (os error {})", system_text(error_number), error_number)};
}

IoError IoError::from_error_code(const std::error_code& error) {
    // On POSIX systems both categories use errno values. Numbers of another category mean
    // something else, so there only the message is kept.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        return from_errno(error.value());
    }
    return of(IoErrorKind::other, error.message());
}

IoError IoError::of(IoErrorKind kind, std::string message) {
    return IoError{kind, std::move(message)};
}

}  // namespace nivra
