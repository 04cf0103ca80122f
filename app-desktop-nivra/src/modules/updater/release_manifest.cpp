/*
 * Reads the update manifest and picks out the release for one platform. Checks run from the
 * outside in, first the document, then version and notes, then the platform entry, and the first
 * one that fails ends the parse with a message in a common form. Members it does not look up are
 * ignored.
 */
#include "app_desktop_nivra/modules/updater/release_manifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace nivra::updater::release_manifest {

namespace {

std::unexpected<std::string> invalid(std::string_view detail) {
    return std::unexpected(fmt::format("The update manifest is not valid: {}", detail));
}

// Returns null for a missing member and for one that is not a string, so a numeric version is
// reported as missing too. The pointer refers into the given object and is valid only while that
// object lives.
const nlohmann::json* text_member(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? &*found : nullptr;
}

}  // namespace

std::expected<Release, std::string> parse(std::string_view json, std::string_view platform) {
    // The last argument turns off parse exceptions, so broken JSON comes back as a discarded
    // value.
    const auto manifest = nlohmann::json::parse(json, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        return invalid("not a JSON object.");
    }
    const auto* version = text_member(manifest, "version");
    if (version == nullptr) {
        return invalid("\"version\" is missing.");
    }
    Release release{version->get<std::string>(), std::nullopt, {}, {}};
    // Absent and null both leave the notes unset; any other type than a string is an error.
    if (const auto notes = manifest.find("notes"); notes != manifest.end() && !notes->is_null()) {
        if (!notes->is_string()) {
            return invalid("\"notes\" is not a text.");
        }
        release.notes = notes->get<std::string>();
    }
    const auto platforms = manifest.find("platforms");
    if (platforms == manifest.end() || !platforms->is_object()) {
        return invalid("\"platforms\" is missing.");
    }
    const auto entry = platforms->find(platform);
    if (entry == platforms->end() || !entry->is_object()) {
        return invalid(fmt::format("no package for {}.", platform));
    }
    const auto* url = text_member(*entry, "url");
    const auto* signature = text_member(*entry, "signature");
    if (url == nullptr || signature == nullptr) {
        return invalid(fmt::format("the package for {} lacks \"url\" or \"signature\".", platform));
    }
    release.url = url->get<std::string>();
    release.signature = signature->get<std::string>();
    return release;
}

}  // namespace nivra::updater::release_manifest
