#include "file_monitor/utils/path_text.h"

#include "shared/utils/strings.h"

namespace nivra::file_monitor {

std::string path_text(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        strings::append_utf8(text, strings::decode_utf8(bytes, pos));
    }
    return text;
}

}  // namespace nivra::file_monitor
