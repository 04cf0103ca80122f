/*
 * Turns what the watcher delivers into what the dispatch thread receives. convert_batch looks at
 * which alternative the variant holds: events go through convert_event, which appends zero or more
 * file events per watch event, and errors go through to_monitor_error, which gives exactly one
 * monitor error each. Order is kept and nothing is remembered between calls. The one outside input
 * is the file system, asked when only half of a rename is known.
 */
#include "watcher/event_conversion.h"

#include <system_error>

namespace nivra::file_monitor {

namespace {

// An error without paths gives an empty path, since front() on an empty vector is undefined. Paths
// after the first are ignored.
std::filesystem::path first_path(const WatcherError& error) {
    return error.paths.empty() ? std::filesystem::path() : error.paths.front();
}

void convert_event(const WatchEvent& event, std::vector<FileEvent>& out) {
    switch (event.kind) {
        case WatchEventKind::create:
            for (const auto& path : event.paths) {
                out.emplace_back(file_event::Created{path});
            }
            return;
        case WatchEventKind::remove:
            for (const auto& path : event.paths) {
                out.emplace_back(file_event::Removed{path});
            }
            return;
        case WatchEventKind::modify_data:
            for (const auto& path : event.paths) {
                out.emplace_back(file_event::Modified{path});
            }
            return;
        case WatchEventKind::modify_name_both:
            // The order is old name, then new name. With one path or three there is no telling
            // which is which, so the event yields nothing.
            if (event.paths.size() == 2) {
                out.emplace_back(file_event::Renamed{event.paths[0], event.paths[1]});
            }
            return;
        case WatchEventKind::modify_name_from:
        case WatchEventKind::modify_name_to:
        case WatchEventKind::modify_name_any:
            // Only one side of the rename is known: what is there now decides.
            for (const auto& path : event.paths) {
                // The error_code overload keeps a failed lookup from throwing out of the
                // conversion.
                std::error_code error;
                const bool exists = std::filesystem::exists(path, error);
                // A missing path gives false with no error set. A lookup that fails otherwise, say
                // for lack of permission, proves nothing about the path, so it counts as modified
                // and not as removed.
                if (exists || error) {
                    out.emplace_back(file_event::Modified{path});
                } else {
                    out.emplace_back(file_event::Removed{path});
                }
            }
            return;
        // Listed without a default, so a compiler can point out a kind that is added later.
        case WatchEventKind::any:
        case WatchEventKind::access:
        case WatchEventKind::modify_metadata:
        case WatchEventKind::modify_other:
        case WatchEventKind::other:
            return;
    }
}

}  // namespace

FileMonitorError to_monitor_error(const WatcherError& error) {
    switch (error.kind) {
        case WatcherError::Kind::io:
            switch (error.io.kind) {
                case IoErrorKind::not_found:
                    return monitor_error::PathNotFound{first_path(error)};
                case IoErrorKind::permission_denied:
                    return monitor_error::PermissionDenied{first_path(error)};
                default:
                    return monitor_error::Io{IoError::of(error.io.kind, error.io.to_string())};
            }
        case WatcherError::Kind::path_not_found:
            return monitor_error::PathNotFound{first_path(error)};
        case WatcherError::Kind::watch_not_found:
            return monitor_error::WatchNotFound{first_path(error)};
        case WatcherError::Kind::max_files_watch:
            return monitor_error::WatchLimitReached{};
        case WatcherError::Kind::generic:
        case WatcherError::Kind::invalid_config:
            // Both kinds carry only text and share the return below the switch.
            break;
    }
    // The prefix is joined here, so "queue overflowed" becomes "inotify: queue overflowed".
    return monitor_error::Other{std::string(watcher_error_prefix) + error.message};
}

EventBatch convert_batch(const WatcherBatch& batch) {
    if (const auto* events = std::get_if<std::vector<WatchEvent>>(&batch)) {
        std::vector<FileEvent> converted;
        for (const auto& event : *events) {
            convert_event(event, converted);
        }
        return converted;
    }
    std::vector<FileMonitorError> errors;
    for (const auto& error : std::get<std::vector<WatcherError>>(batch)) {
        errors.push_back(to_monitor_error(error));
    }
    return errors;
}

}  // namespace nivra::file_monitor
