#pragma once

// What a file monitor listener is told about one watched file.

#include <filesystem>
#include <string>
#include <variant>

namespace nivra::file_monitor {

namespace file_event {
struct Modified {
    std::filesystem::path path;
    bool operator==(const Modified&) const = default;
};
struct Created {
    std::filesystem::path path;
    bool operator==(const Created&) const = default;
};
struct Removed {
    std::filesystem::path path;
    bool operator==(const Removed&) const = default;
};
struct Renamed {
    std::filesystem::path from;
    std::filesystem::path to;
    bool operator==(const Renamed&) const = default;
};
}  // namespace file_event

class FileEvent : public std::variant<file_event::Modified, file_event::Created,
                                      file_event::Removed, file_event::Renamed> {
  public:
    using variant::variant;

    // The file the event is about: the new name of a rename, else the only path.
    const std::filesystem::path& key_path() const noexcept;
    // "modified <path>", "created <path>", "removed <path>", "renamed <from> -> <to>".
    std::string to_string() const;
};

}  // namespace nivra::file_monitor
