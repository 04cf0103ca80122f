#include "shared/utils/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shared/utils/utf8.h"
#include "utils/file_open.h"

namespace nivra {

namespace {

// flock(2) over the whole file, waiting until granted; interrupted waits are repeated.
std::expected<void, IoError> lock(const UniqueFd& file, int operation) {
    while (::flock(file.get(), operation) != 0) {
        if (errno != EINTR) {
            return std::unexpected(IoError::from_errno(errno));
        }
    }
    return {};
}

// Failures are ignored: closing the descriptor releases the lock anyway.
void unlock(const UniqueFd& file) noexcept {
    ::flock(file.get(), LOCK_UN);
}

// Every operation opens its own descriptor: flock excludes descriptors, not processes, so
// two calls inside one process exclude each other too, and no file stays open between calls.
class LocalFileHandle final : public FileHandle {
  public:
    explicit LocalFileHandle(std::string_view path)
        : text_(path), path_(text_), utf8_(utf8::is_valid(text_)) {}

    void remove() override {
        if (exists()) {
            ::unlink(text_.c_str());
        }
    }

    bool exists() const override {
        struct stat info {};
        return text_.find('\0') == std::string::npos && ::stat(text_.c_str(), &info) == 0;
    }

    std::string_view path_str() const override {
        return utf8_ ? std::string_view(text_) : std::string_view();
    }
    const std::filesystem::path& path() const override { return path_; }

    std::expected<std::string, StoreError> read() const override {
        auto file = files::detail::open(text_, O_RDONLY);
        if (!file) {
            return std::unexpected(StoreError::io(file.error()));
        }
        if (auto locked = lock(*file, LOCK_SH); !locked) {
            return std::unexpected(StoreError::io(locked.error()));
        }
        auto content = file->read_all();
        unlock(*file);
        if (!content) {
            return std::unexpected(StoreError::io(IoError::from_error_code(content.error())));
        }
        return std::move(*content);
    }

    std::expected<std::string, StoreError> read_to_string() const override {
        auto content = read();
        if (content && !utf8::is_valid(*content)) {
            return std::unexpected(StoreError::io(files::detail::invalid_utf8()));
        }
        return content;
    }

    // Truncating only once the exclusive lock is held keeps readers from ever seeing an
    // emptied or half-written file.
    std::expected<void, IoError> write(std::string_view bytes) override {
        auto file = files::detail::open(text_, O_WRONLY | O_CREAT, 0666);
        if (!file) {
            return std::unexpected(file.error());
        }
        if (auto locked = lock(*file, LOCK_EX); !locked) {
            return locked;
        }
        std::expected<void, IoError> written;
        if (::ftruncate(file->get(), 0) != 0) {
            written = std::unexpected(IoError::from_errno(errno));
        } else if (auto all = file->write_all(bytes); !all) {
            written = std::unexpected(IoError::from_error_code(all.error()));
        }
        unlock(*file);
        return written;
    }

  private:
    std::string text_;
    std::filesystem::path path_;
    bool utf8_;
};

}  // namespace

std::unique_ptr<FileHandle> FileHandle::create(std::string_view path) {
    return std::make_unique<LocalFileHandle>(path);
}

}  // namespace nivra
