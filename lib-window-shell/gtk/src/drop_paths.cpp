/*
 * Turns the text of a text/uri-list drop into local file paths in list order, skipping entries
 * that are no file URI or name another host; an empty list gives no paths.
 */
#include "drop_paths.h"

#include <glib.h>

namespace nivra::shell {

std::vector<std::string> dropped_paths(std::string_view uri_list) {
    std::vector<std::string> paths;
    const std::string text(uri_list);
    gchar** uris = g_uri_list_extract_uris(text.c_str());
    for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
        gchar* host = nullptr;
        // Gives null for anything but a valid file URI.
        gchar* path = g_filename_from_uri(*uri, &host, nullptr);
        // A file on another host is no local path.
        const bool local = host == nullptr || g_strcmp0(host, "localhost") == 0;
        if (path != nullptr && local) {
            paths.emplace_back(path);
        }
        g_free(path);
        g_free(host);
    }
    g_strfreev(uris);
    return paths;
}

}  // namespace nivra::shell
