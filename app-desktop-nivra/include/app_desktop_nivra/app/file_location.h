#pragma once

// Where one of the application's own files lives.

#include <string>

namespace nivra::app {

struct FileLocation {
    // Without a trailing separator.
    std::string folder;
    // A bare file name, "settings.yaml" or "session.yaml".
    std::string file_name;

    // The folder, "/" and the file name.
    std::string path() const;
    bool operator==(const FileLocation&) const = default;
};

}  // namespace nivra::app
