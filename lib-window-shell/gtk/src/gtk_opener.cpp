// Handing addresses, files and programs to the system. Nothing here waits for what it
// starts; failures are GLib's error texts.
#include <gio/gio.h>

#include "gtk_shell.h"

namespace nivra::shell {

namespace {

// Turns GLib's pair of success flag and error into a Result and takes ownership of the error. The
// message is copied before g_clear_error frees it, so callers must not touch the error afterwards.
Result<void> from_error(gboolean done, GError* error) {
    if (done != FALSE) {
        return {};
    }
    std::string text = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return std::unexpected(std::move(text));
}

}  // namespace

Result<void> GtkShell::open_uri_impl(const std::string& uri) {
    GError* error = nullptr;
    const gboolean done = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    return from_error(done, error);
}

Result<void> GtkShell::open_path_impl(const std::string& path) {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    if (uri == nullptr) {
        return from_error(FALSE, error);
    }
    const gboolean done = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    g_free(uri);
    return from_error(done, error);
}

// No shell is involved, so spaces and quotes in the argument reach the program unchanged as one
// argument. A bare program name is looked up in PATH. Success means the program was started, not
// that it ended well.
Result<void> GtkShell::launch_program_impl(const std::string& program,
                                           const std::string& argument) {
    GError* error = nullptr;
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>(argument.c_str()),
                     nullptr};
    const gboolean done = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                        nullptr, nullptr, &error);
    return from_error(done, error);
}

Result<void> GtkShell::open_in_text_editor_impl(const std::string& path) {
    GAppInfo* editor = g_app_info_get_default_for_type("text/plain", FALSE);
    if (editor == nullptr) {
        return std::unexpected(std::string("No application is set up for plain text"));
    }
    GFile* file = g_file_new_for_path(path.c_str());
    // A one-element list on the stack is enough, since it is needed only during the launch call.
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const gboolean done = g_app_info_launch(editor, &files, nullptr, &error);
    g_object_unref(file);
    g_object_unref(editor);
    return from_error(done, error);
}

Result<std::string> GtkShell::file_url_to_path_impl(const std::string& url) {
    GError* error = nullptr;
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(url.c_str(), &host, &error);
    if (path == nullptr) {
        return std::unexpected(from_error(FALSE, error).error());
    }
    // Copied first so that GLib's string can be freed before the host check, which may return
    // early.
    std::string local(path);
    g_free(path);
    // GLib hands back the host as written; "localhost" and an empty one name this computer.
    const bool remote =
        host != nullptr && host[0] != '\0' && g_ascii_strcasecmp(host, "localhost") != 0;
    std::string host_text = host != nullptr ? host : "";
    g_free(host);
    if (remote) {
        return std::unexpected("The file address names another computer: " + host_text);
    }
    return local;
}

}  // namespace nivra::shell
