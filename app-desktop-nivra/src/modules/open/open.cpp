/*
 * Opens files, folders, links and documents in outside programs. Paths are sorted by extension and
 * file mode into refused, editor or system handler, so that a click on a link does not start a
 * program. Path and link requests run on a blocking worker and report failure in a dialog from
 * there, since callers get no result. open_by_kind is the step that path requests and file links
 * share; opening a document in the editor goes around that sorting and launches from the calling
 * thread.
 */
#include "app_desktop_nivra/modules/open/open.h"

#include <sys/stat.h>

#include <array>
#include <utility>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/controller/frontend/document/document.h"
#include "app_desktop_nivra/modules/open/show_response.h"
#include "content/utils/text.h"
#include "shared/components/logging/logging.h"
#include "shared/utils/strings.h"
#include "shared/utils/urls.h"
#include "shared/utils/utf8.h"
#include "shared_shell/utils/dialogs.h"

namespace nivra::open {

namespace {

// Refused outright by extension_class. Entries in both lists must be lower case, as the extension
// is lowered before it is compared, and the array size has to match the count.
constexpr std::array<std::string_view, 12> refused_extensions = {
    "com", "cpl", "dll", "drv", "exe", "msi", "ocx", "pif", "scr", "sys", "bin", "jar"};
// Scripts and similar text that a system handler might run; they are shown in an editor instead.
constexpr std::array<std::string_view, 18> editor_extensions = {
    "js",  "rs",  "sh",  "ts",  "bat", "cmd",  "jse",  "ps1",  "reg",
    "vbe", "vbs", "wsf", "wsh", "zsh", "psd1", "psm1", "bash", "fish"};
// A launcher file: the default handler would run the program it names.
constexpr std::string_view launcher_extension = "desktop";

constexpr std::string_view folder_title = "Open Document Folder";
constexpr std::string_view editor_title = "Open in Editor";
constexpr std::string_view link_title = "Open Link";
constexpr std::string_view web_only_reason =
    "only http, https, mailto and tel addresses are opened";

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view text) {
    for (const auto entry : list) {
        if (entry == text) {
            return true;
        }
    }
    return false;
}

// The lower-cased extension; none without one or when it is not valid UTF-8.
std::optional<std::string> lower_extension(std::string_view path) {
    // Trailing slashes are dropped so that "dir/tool.exe/" is judged like "dir/tool.exe". A lone
    // "/" is kept and yields an empty name, hence no extension.
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const auto slash = path.rfind('/');
    const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension: ".bashrc" has none. Otherwise the last
    // dot counts, so "a.tar.gz" gives "gz", and "name." gives an empty extension that matches
    // neither list.
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    const auto extension = name.substr(dot + 1);
    if (!utf8::is_valid(extension)) {
        return std::nullopt;
    }
    return strings::to_lower(extension);
}

bool is_executable_file(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link is judged by its target. A path that cannot be read
    // counts as not executable and is left for the opener to report.
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    // Directories usually carry execute bits as well, so without the regular-file test folders
    // would be refused. One bit for owner, group or others is enough.
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

std::optional<std::string> editor_setting(const shell::AppHandle& app) {
    const auto wrapped = app.state<app::WrappedAppArc>();
    // Missing application state and an unset editor look the same to callers: both give no value
    // and lead to the default text editor.
    return wrapped ? wrapped->user_settings().editor : std::nullopt;
}

std::string debug_option(const std::optional<std::string>& value) {
    if (!value) {
        return "None";
    }
    std::string text = "Some(";
    // Quoting keeps an empty setting apart from a missing one in the log: Some("") against None.
    text::debug_quote(text, *value);
    text += ')';
    return text;
}

bool is_web_scheme(const std::optional<std::string>& scheme) {
    // An address without a scheme has an empty optional, which equals none of these strings and is
    // therefore rejected.
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

// The launcher's work, on the thread that runs it.
void open_path_now(const shell::AppHandle& app, const std::string& title, const std::string& path) {
    // The editor setting is read when the work runs, not when it was requested. A successful start
    // shows nothing; only a refusal or a failure brings up a dialog.
    const auto result = open_by_kind(app, editor_setting(app), path);
    if (std::holds_alternative<open_by_kind_result::Refused>(result)) {
        show_response::show_executable_refused(app, title, path);
    } else if (const auto* failed = std::get_if<open_by_kind_result::Failed>(&result)) {
        show_response::show_file_open_failed(app, title, path, failed->error);
    }
}

}  // namespace

// Judges by the name alone, without touching the disk, so the file need not exist. A path without
// a usable extension falls to the system handler; the checks of file mode and launcher files are
// left to classify.
ExtensionClass extension_class(std::string_view path) {
    const auto extension = lower_extension(path);
    if (!extension) {
        return ExtensionClass::system_handler;
    }
    if (contains(refused_extensions, *extension)) {
        return ExtensionClass::refused;
    }
    if (contains(editor_extensions, *extension)) {
        return ExtensionClass::editor;
    }
    return ExtensionClass::system_handler;
}

ExtensionClass classify(const std::string& path) {
    const auto by_extension = extension_class(path);
    // A verdict from the extension is final, so an executable "build.sh" still goes to the editor.
    // Only names left to the system handler are checked further.
    if (by_extension != ExtensionClass::system_handler) {
        return by_extension;
    }
    // Catches programs the lists miss: "tool" with mode 755 is refused, while "notes.pdf" with
    // mode 644 goes to its handler. The check must run on the machine holding the file, just
    // before opening, as it reads the current mode.
    if (lower_extension(path) == launcher_extension || is_executable_file(path)) {
        return ExtensionClass::refused;
    }
    return ExtensionClass::system_handler;
}

OpenByKindResult open_by_kind(const shell::AppHandle& app, const std::optional<std::string>& editor,
                              const std::string& path) {
    shell::Result<void> started;
    switch (classify(path)) {
        case ExtensionClass::refused:
            // Returns before anything is started, so a refusal has no side effect and stays
            // distinct from a failed launch.
            return open_by_kind_result::Refused{};
        case ExtensionClass::editor:
            started = launch_editor(app, editor, path);
            break;
        case ExtensionClass::system_handler:
            started = app.shell().open_path(path);
            break;
    }
    // Both launching branches end here, so an editor that fails to start and a failing system
    // handler are reported alike.
    if (!started) {
        return open_by_kind_result::Failed{started.error()};
    }
    return open_by_kind_result::Started{};
}

shell::Result<void> launch_editor(const shell::AppHandle& app,
                                  const std::optional<std::string>& editor,
                                  const std::string& path) {
    // Without a configured editor the platform's text editor is used. A configured one is started
    // as a program with the path as its argument.
    if (!editor) {
        return app.shell().open_in_text_editor(path);
    }
    return app.shell().launch_program(*editor, path);
}

void open_document_folder(const shell::AppHandle& app, std::uint64_t document_id) {
    const auto folder =
        controller::frontend::document::source_of_id(app, document_id).to_file_source();
    const std::string title(folder_title);
    // A web document has no local folder, so it gets its own message; any source that is neither
    // web nor file ends in the "not found" one.
    if (std::holds_alternative<source::Http>(folder)) {
        show_response::show_web_document(app, title);
    } else if (std::holds_alternative<source::File>(folder)) {
        open_path(app, title, folder.location_or_empty());
    } else {
        show_response::show_folder_not_found(app, title);
    }
}

void open_document_in_editor(const shell::AppHandle& app, std::uint64_t document_id) {
    // No path means there is no file behind the id, which is told to the user as information and
    // not logged as an error.
    const auto path = controller::frontend::document::file_path_of_id(app, document_id);
    if (!path) {
        shared_shell::dialogs::show_info_dialog(
            app, std::string(editor_title), "There is no current document to open in an editor.");
        return;
    }
    const auto editor = editor_setting(app);
    // Goes straight to the editor without classify, so the document's extension plays no part. It
    // runs on the calling thread, unlike open_path.
    const auto launched = launch_editor(app, editor, *path);
    if (launched) {
        return;
    }
    // The log gets the id, path, editor and cause, while the dialog stays general.
    logging::error(log_target,
                   "Error opening document in editor: id: {}, path: '{}', editor: '{}'. Error: {}",
                   document_id, *path, debug_option(editor), launched.error());
    shared_shell::dialogs::show_error_dialog(
        app, std::string(editor_title), "A problem occured when attempting to edit your document.");
}

void open_url(const shell::AppHandle& app, const std::string& address) {
    // A blank address is caught here to give it a clear message; further on it would be reported
    // as an address of the wrong kind.
    if (strings::is_blank(address)) {
        shared_shell::dialogs::show_info_dialog(app, std::string(link_title),
                                                "Can't open empty weblink.");
        return;
    }
    open_web_link(app, std::string(link_title), address);
}

void open_path(const shell::AppHandle& app, std::string title, std::string path) {
    // The lambda owns copies of the handle and both strings, because it may run after the caller
    // has returned.
    app.runtime().spawn_blocking([app, title = std::move(title), path = std::move(path)] {
        open_path_now(app, title, path);
    });
}

void open_app_link(const shell::AppHandle& app, std::string title, std::string link) {
    app.runtime().spawn_blocking([app, title = std::move(title), link = std::move(link)] {
        // A file link is turned into a path and goes through the same sorting as other paths, so a
        // link to a program is refused too. open_path_now is called directly, as this already runs
        // on the worker.
        if (urls::scheme_of(link) == "file") {
            const auto path = app.shell().file_url_to_path(link);
            if (!path) {
                show_response::show_app_link_failed(app, title, link, path.error());
                return;
            }
            open_path_now(app, title, *path);
            return;
        }
        // Links with another scheme, or none, are left to the shell's own address handling,
        // without the web scheme limit of open_web_link.
        if (const auto opened = app.shell().open_app_address(link); !opened) {
            show_response::show_app_link_failed(app, title, link, opened.error());
        }
    });
}

void open_web_link(const shell::AppHandle& app, std::string title, std::string address) {
    if (!is_web_scheme(urls::scheme_of(address))) {
        show_response::show_web_link_failed(app, title, address, std::string(web_only_reason));
        return;
    }
    app.runtime().spawn_blocking([app, title = std::move(title), address = std::move(address)] {
        if (const auto opened = app.shell().open_url(address); !opened) {
            show_response::show_web_link_failed(app, title, address, opened.error());
        }
    });
}

}  // namespace nivra::open
