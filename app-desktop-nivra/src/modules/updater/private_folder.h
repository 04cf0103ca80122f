#pragma once

// A folder that only this user can enter (mkdtemp, mode 0700), removed with everything in it
// when the object goes. A downloaded package waits there between its check and its install,
// so nobody else can swap the verified bytes.

#include <expected>
#include <filesystem>
#include <string>

namespace nivra::updater {

class PrivateFolder {
  public:
    // A new folder inside `parent`; the error is the system's text.
    static std::expected<PrivateFolder, std::string> create(const std::filesystem::path& parent);

    PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)) {
        other.path_.clear();
    }
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    const std::filesystem::path& path() const { return path_; }

  private:
    explicit PrivateFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace nivra::updater
