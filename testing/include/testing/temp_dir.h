#pragma once

// A fresh folder below the system's temporary folder, removed with everything in it when
// the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace nivra::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a name inside the folder, as text.
    std::string file(std::string_view name) const;
    // Writes a file inside the folder (creating parent folders) and returns its path.
    std::string write(std::string_view name, std::string_view content) const;
    std::string read(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace nivra::testing
