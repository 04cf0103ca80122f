/*
 * Builds the main menu and turns the id of a chosen item into an action. A menu request names a
 * window by its label, which is resolved to a window, then to the entries, and then handed to the
 * shell as a popup. A chosen item comes back as an event whose id is looked up in two tables: some
 * ids are passed on to the page as a "mainMenu" event, others open a window, and "quit" ends the
 * application. The ids tie the two halves together, so an entry and its table row must spell the
 * id alike.
 */
#include "app_desktop_nivra/controller/frontend/main_window.h"

#include <fmt/format.h>

#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/controller/frontend/feedback.h"
#include "app_desktop_nivra/controller/frontend/import_markdown.h"
#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "shared/components/logging/logging.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "window_shell/app_handle.h"

namespace nivra::controller::frontend::main_window {

namespace {

constexpr std::string_view object = "main_windows";

// Items the page acts on itself, with the payload it is sent.
struct PageAction {
    std::string_view id;
    std::string_view payload;
};
constexpr PageAction page_actions[] = {
    {"new", "newFile"},
    {"open", "openFiles"},
    {"edit", "openInEditor"},
    {"help", "showAppHelp"},
};

// Items that open a window from this side. They are given the application handle and not the
// window whose menu was used.
struct WindowOpener {
    std::string_view id;
    void (*open)(const shell::AppHandle& app);
};
constexpr WindowOpener window_openers[] = {
    {"import_markdown", import_markdown::show_import_markdown},
    {"user settings", user_settings::show_user_settings},
    {"feedback", feedback::show_feedback_with_ref},
    {"about", all::show_about},
};

std::string debug_text(const shell::MenuEvent& event) {
    return fmt::format("MenuEvent {{ label: \"{}\", id: \"{}\" }}", event.label, event.id);
}

// Searches page_actions first, then window_openers, then tests for "quit", and stops at the first
// match. For example, "open" matches the second page action and sends "openFiles" to the window,
// while "about" passes through the first table unmatched and calls all::show_about. An id that
// matches nothing is ignored without a log line.
void act(const shell::AppHandle& app, const shell::WebviewWindow& window, std::string_view id) {
    for (const auto& action : page_actions) {
        if (action.id == id) {
            emit_main_menu_event(window, action.payload);
            return;
        }
    }
    for (const auto& opener : window_openers) {
        if (opener.id == id) {
            opener.open(app);
            return;
        }
    }
    if (id == "quit") {
        app.shell().exit(0);
    }
}

// The menu for the calling window; a window closed since the page asked has none.
shell::Result<std::vector<shell::MenuEntry>> build_popup_menu(const shell::AppHandle& app,
                                                              const std::string& label) {
    const auto window = app.get_window(label);
    if (!window) {
        return std::unexpected(fmt::format("no window labelled '{}'", label));
    }
    return build_main_menu(*window);
}

}  // namespace

shell::MenuItem menu_item(std::string_view text, std::string_view id,
                          std::string_view accelerator) {
    return shell::MenuItem{std::string(text), std::string(id), std::string(accelerator)};
}

// The window parameter is unnamed because the entries do not depend on it. A new entry needs a
// matching row in page_actions or window_openers, or choosing it does nothing.
std::vector<shell::MenuEntry> build_main_menu(const shell::WebviewWindow&) {
    const auto plain = [](std::string_view text, std::string_view id) {
        return menu_item(text, id, {});
    };
    return {
        menu_item("New...", "new", "Ctrl+N"),
        menu_item("Open...", "open", "Ctrl+O"),
        menu_item("From AI...", "import_markdown", "Ctrl+\u21E7+I"),
        shell::MenuSeparator{},
        menu_item("Edit", "edit", "Ctrl+E"),
        shell::MenuSeparator{},
        plain("Settings...", "user settings"),
        plain("Feedback...", "feedback"),
        shell::MenuSeparator{},
        plain("About", "about"),
        plain("Help", "help"),
        shell::MenuSeparator{},
        menu_item("Quit", "quit", "Ctrl+Q"),
    };
}

void on_main_menu(const shell::WebviewWindow& window, const shell::MenuEvent& event) {
    auto timer = Timer::start();
    trace_log::enter(object, "on_main_menu");
    trace_log::params(object, "on_main_menu", "event: " + debug_text(event));
    const auto app = window.app_handle();
    act(app, window, event.id);
    timer.stop();
    trace_log::exit(object, "on_main_menu", timer);
}

// A failed send is logged and not returned, so the caller carries on as if the page had been told.
void emit_main_menu_event(const shell::WebviewWindow& window, std::string_view payload) {
    if (auto sent = window.emit("mainMenu", std::string(payload)); !sent) {
        logging::error(log_target, "Failed to emit menu event {}: {}", payload, sent.error());
    }
}

// A label without a window and a popup the shell refuses both end in an error line and an early
// return, so the exit trace is written only when the menu was shown.
void show_main_menu(const shell::AppHandle& app, const std::string& label) {
    auto timer = Timer::start();
    trace_log::enter(object, "show_main_menu");
    auto menu = build_popup_menu(app, label);
    if (!menu) {
        logging::error(log_target, "Failed to build popup menu {}", menu.error());
        return;
    }
    if (auto shown = app.shell().popup_menu(label, std::move(*menu)); !shown) {
        logging::error(log_target, "Failed to show popup menu: {}", shown.error());
        return;
    }
    timer.stop();
    trace_log::exit(object, "show_main_menu", timer);
}

}  // namespace nivra::controller::frontend::main_window
