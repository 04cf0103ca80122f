#include "atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "shared/utils/files.h"

namespace nivra::app {

namespace {

class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failing close is seen.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

std::unexpected<IoError> last_error() {
    return std::unexpected(IoError::from_errno(errno));
}

std::expected<void, IoError> write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const auto written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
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
    if (auto written = write_all(file.get(), text); !written) {
        return written;
    }
    if (::fsync(file.get()) != 0 || file.close() != 0) {
        return last_error();
    }
    return {};
}

void sync_folder(const std::string& target) {
    const auto parent = files::parent_str(target);
    const std::string folder = parent && !parent->empty() ? std::string(*parent) : ".";
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        // The file is already in place; a folder that cannot be synced changes nothing.
        (void)::fsync(dir.get());
    }
}

}  // namespace

std::expected<void, IoError> write_file_atomically(std::string_view path, std::string_view text) {
    const std::string target(path);
    std::string temporary = target + ".tmp-XXXXXX";
    UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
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
