#pragma once

// Opening a file for the file helpers, and the error of text that is not UTF-8.

#include <expected>
#include <string_view>

#include "shared/errors/io_error.h"
#include "shared/utils/unique_fd.h"

namespace nivra::files::detail {

// Opens with O_CLOEXEC added; a path holding a NUL byte is refused before any call.
std::expected<UniqueFd, IoError> open(std::string_view path, int flags, unsigned mode = 0);

// The error of text that is not UTF-8.
IoError invalid_utf8();

}  // namespace nivra::files::detail
