/*
 * Gives an event the single path it is looked up by and a line of text for display. A rename from
 * a to b has the key b, so the registry passes it on when b is a monitored file, whatever a was.
 */
#include "file_monitor/file_event.h"

#include "file_monitor/utils/path_text.h"

namespace nivra::file_monitor {

const std::filesystem::path& FileEvent::key_path() const noexcept {
    if (const auto* renamed = std::get_if<file_event::Renamed>(this)) {
        return renamed->to;
    }
    if (const auto* modified = std::get_if<file_event::Modified>(this)) {
        return modified->path;
    }
    if (const auto* created = std::get_if<file_event::Created>(this)) {
        return created->path;
    }
    return std::get<file_event::Removed>(*this).path;
}

std::string FileEvent::to_string() const {
    // The case numbers are positions in the variant, so they have to follow the order of its
    // alternatives.
    switch (index()) {
        case 0:
            return "modified " + path_text(key_path());
        case 1:
            return "created " + path_text(key_path());
        case 2:
            return "removed " + path_text(key_path());
        default: {
            const auto& renamed = std::get<file_event::Renamed>(*this);
            return "renamed " + path_text(renamed.from) + " -> " + path_text(renamed.to);
        }
    }
}

}  // namespace nivra::file_monitor
