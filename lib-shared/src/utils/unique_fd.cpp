#include "shared/utils/unique_fd.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "shared/utils/huge_pages.h"

namespace nivra {

namespace {

std::error_code last_error() noexcept {
    return {errno, std::generic_category()};
}

}  // namespace

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    close();
}

std::error_code UniqueFd::close() noexcept {
    if (fd_ < 0) {
        return {};
    }
    // Not repeated on EINTR: Linux releases the descriptor even then, and a second close
    // could close a descriptor another thread has just been given.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? std::error_code() : last_error();
}

std::expected<std::string, std::error_code> UniqueFd::read_all() const {
    constexpr std::size_t chunk = 64 * 1024;
    std::string text;
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // Room for the final empty read too, so the text is never moved at the end; a large
        // file's bytes fill fresh memory, advised for huge pages.
        huge_pages::reserve(text, static_cast<std::size_t>(info.st_size) + chunk);
    }
    std::size_t length = 0;
    for (;;) {
        if (text.size() - length < chunk) {
            text.resize(length + chunk);
        }
        const ssize_t count = ::read(fd_, text.data() + length, text.size() - length);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(last_error());
        }
        if (count == 0) {
            break;
        }
        length += static_cast<std::size_t>(count);
    }
    text.resize(length);
    return text;
}

std::expected<void, std::error_code> UniqueFd::write_all(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(last_error());
        }
        if (count == 0) {
            return std::unexpected(std::make_error_code(std::errc::io_error));
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

}  // namespace nivra
