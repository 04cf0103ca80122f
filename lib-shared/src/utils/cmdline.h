#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace nivra::detail {

// The arguments of a /proc/<pid>/cmdline text: each ends with a NUL byte, empty ones
// included; trailing bytes without a NUL still form a last argument.
std::deque<std::string> split_cmdline(std::string_view bytes);

}  // namespace nivra::detail
