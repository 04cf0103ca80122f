/*
 * Makes a path printable by repairing its native bytes as UTF-8; the result is for display, since
 * replaced bytes cannot be recovered from it.
 */
#include "file_monitor/utils/path_text.h"

#include "shared/utils/utf8.h"

namespace nivra::file_monitor {

std::string path_text(const std::filesystem::path& path) {
    return utf8::to_valid(path.native());
}

}  // namespace nivra::file_monitor
