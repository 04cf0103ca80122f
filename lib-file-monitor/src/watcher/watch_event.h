#pragma once

// What the watcher delivers before conversion: kernel notifications grouped by kind, and
// the watcher's own failures.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "shared/errors/io_error.h"

namespace nivra::file_monitor {

enum class WatchEventKind {
    any,
    access,
    create,
    remove,
    modify_data,
    modify_metadata,
    // A rename seen with its old and its new name.
    modify_name_both,
    // Halves of a rename whose other half was not seen (moved out of or into the watch).
    modify_name_from,
    modify_name_to,
    modify_name_any,
    modify_other,
    other,
};

struct WatchEvent {
    WatchEventKind kind;
    std::vector<std::filesystem::path> paths;

    bool operator==(const WatchEvent&) const = default;
};

struct WatcherError {
    enum class Kind {
        io,
        path_not_found,
        watch_not_found,
        max_files_watch,
        generic,
        invalid_config
    };

    Kind kind;
    // For `io`: the operating system's error.
    IoError io;
    // For `generic` and `invalid_config`: the watcher's text.
    std::string message;
    std::vector<std::filesystem::path> paths;
};

using WatcherBatch = std::variant<std::vector<WatchEvent>, std::vector<WatcherError>>;

}  // namespace nivra::file_monitor
