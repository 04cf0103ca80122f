#pragma once

// A file named by a path. Reads happen under a shared, writes under an exclusive
// whole-file lock (flock), so they also exclude other processes. No file stays open
// between calls.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "shared/errors/io_error.h"
#include "shared/errors/store_error.h"

namespace nivra {

class FileHandle {
  public:
    virtual ~FileHandle() = default;

    static std::unique_ptr<FileHandle> create(std::string_view path);

    // Removes the file when it exists; failures are ignored.
    virtual void remove() = 0;
    virtual bool exists() const = 0;
    bool not_exists() const { return !exists(); }
    virtual std::string_view path_str() const = 0;
    virtual const std::filesystem::path& path() const = 0;
    // The whole file's bytes.
    virtual std::expected<std::string, StoreError> read() const = 0;
    // The whole file as UTF-8 text; an I/O error of kind "invalid data" when it is not.
    virtual std::expected<std::string, StoreError> read_to_string() const = 0;
    // Replaces the whole content.
    virtual std::expected<void, IoError> write(std::string_view bytes) = 0;
    std::expected<void, IoError> write_str(std::string_view text) { return write(text); }
};

}  // namespace nivra
