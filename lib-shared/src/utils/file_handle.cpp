#include "shared/utils/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "utils/file_descriptor.h"

namespace nivra {

namespace {

using files::detail::FileDescriptor;

// Every operation opens its own descriptor: flock excludes descriptors, not processes, so
// two calls inside one process exclude each other too, and no file stays open between calls.
class LocalFileHandle final : public FileHandle {
  public:
    explicit LocalFileHandle(std::string_view path)
        : text_(path), path_(text_), utf8_(files::detail::is_valid_utf8(text_)) {}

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
        auto file = FileDescriptor::open(text_, O_RDONLY);
        if (!file) {
            return std::unexpected(StoreError::io(file.error()));
        }
        if (auto locked = file->lock(LOCK_SH); !locked) {
            return std::unexpected(StoreError::io(locked.error()));
        }
        auto content = file->read_all();
        file->unlock();
        if (!content) {
            return std::unexpected(StoreError::io(content.error()));
        }
        return std::move(*content);
    }

    std::expected<std::string, StoreError> read_to_string() const override {
        auto content = read();
        if (content && !files::detail::is_valid_utf8(*content)) {
            return std::unexpected(StoreError::io(files::detail::invalid_utf8()));
        }
        return content;
    }

    // Truncating only once the exclusive lock is held keeps readers from ever seeing an
    // emptied or half-written file.
    std::expected<void, IoError> write(std::string_view bytes) override {
        auto file = FileDescriptor::open(text_, O_WRONLY | O_CREAT, 0666);
        if (!file) {
            return std::unexpected(file.error());
        }
        if (auto locked = file->lock(LOCK_EX); !locked) {
            return locked;
        }
        std::expected<void, IoError> written;
        if (::ftruncate(file->get(), 0) != 0) {
            written = std::unexpected(IoError::from_errno(errno));
        } else {
            written = file->write_all(bytes);
        }
        file->unlock();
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
