#pragma once

// Replaces a whole file so that a failure at any point leaves the old file as it was: the
// text goes to "<name>.tmp-XXXXXX" in the same folder, is synced, renamed over the file,
// and the folder is synced.

#include <expected>
#include <string_view>

#include "shared/errors/io_error.h"

namespace nivra::app {

std::expected<void, IoError> write_file_atomically(std::string_view path, std::string_view text);

}  // namespace nivra::app
