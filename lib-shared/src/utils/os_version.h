#pragma once

#include <string>
#include <string_view>

namespace nivra::detail {

// "major.minor.patch" from the front of a kernel release such as "6.1.0-18-amd64", missing
// parts as 0; the release itself when it does not begin with a number.
std::string numeric_os_version(std::string_view release);

}  // namespace nivra::detail
