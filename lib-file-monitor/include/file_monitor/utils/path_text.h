#pragma once

// Paths as display text for log lines, event texts and trees.

#include <filesystem>
#include <string>

namespace nivra::file_monitor {

// The path's bytes with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace nivra::file_monitor
