#pragma once

// Turns the application's log settings into the sinks, level and line format that the
// logging facade writes through.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/common.h>
#include <spdlog/formatter.h>

#include "shared/components/logging/logging.h"

namespace spdlog::sinks {
class sink;
}

namespace nivra::shared_shell {

struct LogOptions {
    // Size in bytes at which the log file is rotated.
    std::optional<std::uint64_t> max_file_size;
    // How many log files the rotation keeps.
    std::optional<std::size_t> rotation;
    logging::Level level = logging::Level::warn;
    // A path with a folder, or a bare name placed in the application's log folder.
    std::optional<std::string> file;
    bool console = false;
};

struct FileRotation {
    std::uint64_t max_file_size = 0;
    std::size_t files = 0;
    bool operator==(const FileRotation&) const = default;
};

// One place log lines go to. The sink is missing when the file could not be opened.
struct LogTarget {
    enum class Kind { console, file };

    Kind kind = Kind::console;
    std::string folder;
    std::string file_name;
    std::optional<FileRotation> rotation;
    std::shared_ptr<spdlog::sinks::sink> sink;

    std::string path() const;
};

struct LogPlugin {
    std::vector<LogTarget> targets;
    logging::Level level = logging::Level::warn;
    std::unique_ptr<spdlog::formatter> formatter;

    // Registers every opened target with the logging facade, each with its own copy of
    // the formatter, and sets the facade's level.
    void install() const;
};

namespace log_builder {

// The file name a log folder and a bare name give when no name is asked for.
inline constexpr const char* default_file_name = "shell-wip-log.log";

// ${XDG_STATE_HOME:-~/.local/state}/Nivra/logs
std::string log_folder();

// Never fails: a file the logging facility cannot open is reported on standard error and
// left out of the sinks.
LogPlugin build(const LogOptions& options);

// Appends one line: local time "%Y-%m-%d %H:%M:%S", the upper-case level padded to five
// characters, the message, each separated by one blank, and a line break.
void format_line(spdlog::memory_buf_t& out, const spdlog::details::log_msg& record);

// The line format as a formatter object, for sinks.
std::unique_ptr<spdlog::formatter> line_formatter();

}  // namespace log_builder
}  // namespace nivra::shared_shell
