#pragma once

// The process's command-line arguments.

#include <deque>
#include <string>

namespace nivra::cli {

// The arguments from /proc/self/cmdline, the program's own path first.
std::deque<std::string> args();

}  // namespace nivra::cli
