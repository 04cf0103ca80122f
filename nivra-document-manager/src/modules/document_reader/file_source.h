#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "document_manager/modules/document_reader/source_error.h"

namespace nivra::file_source {

// The whole file as UTF-8 text. The error kind comes from the failing system call's errno.
std::expected<std::string, SourceError> read(const std::filesystem::path& path);

// ENOENT, EACCES/EPERM, ETIMEDOUT and ENOMEM have kinds of their own; every other number is a
// `FileError` with the system's message.
SourceError from_errno(int error_number);

}  // namespace nivra::file_source
