// The local paths of a drop: only file:// entries of the text/uri-list become paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nivra::shell {

std::vector<std::string> dropped_paths(std::string_view uri_list);

}  // namespace nivra::shell
