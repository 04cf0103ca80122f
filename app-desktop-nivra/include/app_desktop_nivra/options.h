#pragma once

// The command line: what it asks for, and what the program prints about it.

#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shared/types/app_info.h"

namespace nivra::lib {

// The markup parser's mode for private content.
inline constexpr std::uint8_t show_private_default = 3;
inline constexpr std::uint8_t show_private_on = 1;

struct Options {
    // Document paths and addresses, in command-line order.
    std::vector<std::string> documents;
    std::optional<std::string> log_file;
    // The last argument that was not understood, as the user wrote it.
    std::optional<std::string> invalid_argument;
    bool debug = false;
    bool metrics = false;
    bool log_console = false;
    bool trace = false;
    bool app_info = false;
    bool help = false;
    bool version = false;
    std::uint8_t show_private = show_private_default;

    bool operator==(const Options&) const = default;
};

// The process's own arguments, without the program path.
Options parse_options();
// The arguments as given, without the program path. Never stops early and never fails:
// anything not understood ends up in `invalid_argument`.
Options parse_options(const std::vector<std::string>& arguments);

// Prints what the options ask for: version line, invalid-argument report, usage text,
// application information and document list.
void print_usage(const AppInfo& info, const Options& options, std::ostream& out = std::cout);

}  // namespace nivra::lib
