/*
 * Takes the first usable id from the listed files and hashes it with the processor count under the
 * caller's key, so a change to any of these gives another identifier.
 */
#include "crypto/components/machine/machine_id.h"

#include <unistd.h>

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "crypto/components/digest/digest.h"
#include "shared/utils/files.h"
#include "shared/utils/strings.h"

namespace nivra::machine_id {

namespace {

std::optional<std::string> read_machine_id(const Sources& sources) {
    for (const auto& path : sources.id_files) {
        const auto text = files::read_text(path);
        if (!text) {
            continue;
        }
        // Trimming drops the usual final newline and lets a blank file fall through to the next
        // source.
        const std::string_view id = strings::trim(*text);
        if (!id.empty()) {
            return std::string(id);
        }
    }
    return std::nullopt;
}

}  // namespace

Sources Sources::system() {
    return Sources{{"/etc/machine-id", "/var/lib/dbus/machine-id"}};
}

std::optional<std::string> identify(std::string_view key_material, const Sources& sources) {
    const auto id = read_machine_id(sources);
    if (!id) {
        return std::nullopt;
    }
    const long cores = ::sysconf(_SC_NPROCESSORS_CONF);
    // Without separators, id "a1" with 2 processors and id "a" with 12 would hash the same text.
    std::string text = fmt::format("{}{}{}{}Linux", *id, part_separator, cores, part_separator);
    std::string identifier = digest::to_hex(digest::hmac_sha256(key_material, text));
    OPENSSL_cleanse(text.data(), text.size());
    return identifier;
}

}  // namespace nivra::machine_id
