/*
 * Creates a uniquely named folder for one update and deletes it with its contents when the object
 * is destroyed.
 */
#include "private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace nivra::updater {

std::expected<PrivateFolder, std::string> PrivateFolder::create(
    const std::filesystem::path& parent) {
    std::string pattern = (parent / "nivra-update-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::unexpected(std::generic_category().message(errno));
    }
    return PrivateFolder(std::filesystem::path(pattern));
}

PrivateFolder::~PrivateFolder() {
    // A moved-from object has an empty path and must delete nothing.
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace nivra::updater
