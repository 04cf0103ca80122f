#pragma once

// Path texts and whole-file operations. Paths use "/".

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "shared/errors/io_error.h"

namespace nivra::files {

// first + "/" + second; no separator is removed or merged.
std::string join_path(std::string_view first, std::string_view second);
// The parent folder; none for a bare file name or a path without parent.
std::optional<std::string_view> parent_str(std::string_view path);
std::optional<std::string_view> file_name_str(std::string_view path);
std::optional<std::string_view> extension_str(std::string_view path);
std::optional<std::string_view> file_stem_str(std::string_view path);
// A file name's extension, after its last "."; none for "name" and ".name".
std::optional<std::string_view> name_extension(std::string_view name) noexcept;
// A file name without its extension; the whole name when it has none.
std::string_view name_stem(std::string_view name) noexcept;
// The path with its extension removed, or a copy of the path.
std::string without_extension(std::string_view path);

// A leading "~" (alone or before "/") becomes the home folder; "$NAME" and "${NAME}" the
// environment variable's value. Plain text substitution, never a shell. When any variable is
// not set the whole input comes back unchanged.
std::string expand_path(std::string_view path);

// The whole file as UTF-8 text; kind "invalid data" when it is not valid UTF-8.
std::expected<std::string, IoError> read_text(std::string_view path);

// Copies the tree below `source` into the existing folder `destination`; stops at the first
// failure.
std::expected<void, IoError> copy_dir_all(std::string_view source, std::string_view destination);

}  // namespace nivra::files
