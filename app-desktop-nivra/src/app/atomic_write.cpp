#include "atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "shared/utils/files.h"
#include "shared/utils/unique_fd.h"

namespace nivra::app {

namespace {

std::unexpected<IoError> last_error() {
    return std::unexpected(IoError::from_errno(errno));
}

// Writes, syncs and closes the temporary file; the caller removes it on failure.
std::expected<void, IoError> fill(UniqueFd& file, const std::string& target,
                                  std::string_view text) {
    // A replaced file keeps its permissions; a new one stays private to its owner.
    if (struct stat existing{}; ::stat(target.c_str(), &existing) == 0) {
        if (::fchmod(file.get(), existing.st_mode & 07777) != 0) {
            return last_error();
        }
    }
    if (auto written = file.write_all(text); !written) {
        return std::unexpected(IoError::from_error_code(written.error()));
    }
    if (::fsync(file.get()) != 0) {
        return last_error();
    }
    if (const std::error_code closed = file.close()) {
        return std::unexpected(IoError::from_error_code(closed));
    }
    return {};
}

void sync_folder(const std::string& target) {
    const auto parent = files::parent_str(target);
    const std::string folder = parent && !parent->empty() ? std::string(*parent) : ".";
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.is_open()) {
        // The file is already in place; a folder that cannot be synced changes nothing.
        (void)::fsync(dir.get());
    }
}

}  // namespace

std::expected<void, IoError> write_file_atomically(std::string_view path, std::string_view text) {
    const std::string target(path);
    std::string temporary = target + ".tmp-XXXXXX";
    UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.is_open()) {
        return last_error();
    }
    auto filled = fill(file, target, text);
    if (filled && ::rename(temporary.c_str(), target.c_str()) != 0) {
        filled = last_error();
    }
    if (!filled) {
        ::unlink(temporary.c_str());
        return filled;
    }
    sync_folder(target);
    return {};
}

}  // namespace nivra::app
