#include "modules/document_reader/file_source.h"

#include <fcntl.h>

#include <cerrno>
#include <new>
#include <system_error>
#include <utility>

#include "shared/utils/unique_fd.h"
#include "shared/utils/utf8.h"

namespace nivra::file_source {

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
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.is_open()) {
        return std::unexpected(from_errno(errno));
    }
    try {
        auto text = file.read_all();
        if (!text) {
            return std::unexpected(from_errno(text.error().value()));
        }
        if (!utf8::is_valid(*text)) {
            return std::unexpected(SourceError::file_error("stream did not contain valid UTF-8"));
        }
        return std::move(*text);
    } catch (const std::bad_alloc&) {
        return std::unexpected(SourceError::out_of_memory());
    } catch (const std::length_error&) {
        return std::unexpected(SourceError::out_of_memory());
    }
}

}  // namespace nivra::file_source
