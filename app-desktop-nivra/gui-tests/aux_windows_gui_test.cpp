// The auxiliary windows and the main menu as GTK shows them: window options that only the
// platform can tell (resizing, keeping above, the taskbar, the inner size) and the popped-up
// menu's labels and accelerator texts. Every test closes the windows it opened.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/controller/frontend/all.h"
#include "app_desktop_nivra/controller/frontend/main_window.h"
#include "app_desktop_nivra/controller/frontend/user_settings.h"
#include "app_desktop_nivra/modules/app/app_orchestrator.h"
#include "gui_shell.h"
#include "testing/temp_dir.h"

namespace nivra::controller::frontend {
namespace {

// The toplevel GTK window of a shell window: the shell gives each the label as its role.
GtkWindow* toplevel(const std::string& label) {
    // GTK hands over the list but keeps the windows, so the list alone is freed below and the
    // returned pointer is good for as long as the window exists.
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        const char* role = gtk_window_get_role(window);
        // A window without a role gives null, which must not reach the string comparison. If
        // several windows matched, the last in the list would be returned.
        if (role != nullptr && label == role) {
            found = window;
        }
    }
    g_list_free(windows);
    return found;
}

// The states the window asked the X server for through _NET_WM_STATE.
std::vector<std::string> wm_states(GtkWindow* window) {
    GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
    GdkAtom type = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    std::vector<std::string> states;
    // A window that is not realized has no GdkWindow yet; it yields an empty list, as does a
    // window without the property.
    if (gdk_window != nullptr &&
        gdk_property_get(gdk_window, gdk_atom_intern_static_string("_NET_WM_STATE"),
                         gdk_atom_intern_static_string("ATOM"), 0, 64, FALSE, &type, &format,
                         &length, &data)) {
        const auto* atoms = reinterpret_cast<GdkAtom*>(data);
        // GDK gives atoms as GdkAtom values and their length in bytes, so with 8-byte atoms a
        // length of 16 means two states.
        for (std::size_t index = 0; index < length / sizeof(GdkAtom); ++index) {
            gchar* name = gdk_atom_name(atoms[index]);
            states.emplace_back(name);
            // The atom's name is a fresh allocation; the vector already holds its own copy.
            g_free(name);
        }
        g_free(data);
    }
    // The property promises no order, so the names are sorted and expected lists must be written
    // alphabetically.
    std::sort(states.begin(), states.end());
    return states;
}

// The list is a copy that the caller frees, while the widgets in it stay owned by the container.
// The vector is therefore a snapshot of borrowed pointers.
std::vector<GtkWidget*> children(GtkWidget* container) {
    std::vector<GtkWidget*> found;
    GList* list = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* item = list; item != nullptr; item = item->next) {
        found.push_back(GTK_WIDGET(item->data));
    }
    g_list_free(list);
    return found;
}

// One line per menu entry: "-" for a separator, else the texts of the item's labels joined
// by " | ".
std::vector<std::string> menu_lines(GtkWidget* menu) {
    std::vector<std::string> lines;
    for (GtkWidget* entry : children(menu)) {
        if (GTK_IS_SEPARATOR_MENU_ITEM(entry)) {
            lines.emplace_back("-");
            continue;
        }
        std::string line;
        GtkWidget* box = gtk_bin_get_child(GTK_BIN(entry));
        // An entry holds either a box with several labels or a single label. A label is no
        // container, so it is wrapped in a one-element vector and both shapes take the same loop:
        // a box with "Quit" and "Ctrl+Q" gives "Quit | Ctrl+Q", a lone "About" gives "About".
        for (GtkWidget* part : GTK_IS_CONTAINER(box) ? children(box) : std::vector{box}) {
            if (GTK_IS_LABEL(part)) {
                line +=
                    (line.empty() ? "" : " | ") + std::string(gtk_label_get_text(GTK_LABEL(part)));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// A failed close is reported with the label but does not end the test, so later windows are still
// closed.
void close(const std::string& label) {
    EXPECT_TRUE(gui_tests::shell().close_window(label)) << label;
}

TEST(AuxWindowsGuiTest, AboutWindowCannotBeResized) {
    all::show_about(gui_tests::app());
    // The lookup comes straight after the call, with no turn of the loop between, so the window
    // must exist by the time the call returns. Its mapping may take further turns and is waited
    // for.
    GtkWindow* window = toplevel("about");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(gui_tests::turn_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));
    EXPECT_STREQ(gtk_window_get_title(window), "Nivra");
    EXPECT_FALSE(gtk_window_get_resizable(window));
    close("about");
}

TEST(AuxWindowsGuiTest, SettingsWindowIsSmallKeptAboveAndOffTheTaskbar) {
    const testing::TempDir data;
    // The settings and session paths lie in a temporary folder, which keeps the test away from the
    // user's own files.
    const auto folder = data.path().string();
    auto orchestrator =
        app::AppOrchestrator::create(app::WrappedAppArc(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(folder), app::app_utils::session_file(folder), false)));
    gui_tests::shell().manage(orchestrator);

    user_settings::show_user_settings(gui_tests::app());
    GtkWindow* window = toplevel("entry_user_settings");
    ASSERT_NE(window, nullptr);
    // The inner size is read from the window's child, since the size asked for is that of the
    // content and not of the whole window.
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(window));
    // Mapping and layout settle over several turns of the loop, so the three conditions are
    // awaited together. On failure the message shows the size reached when the wait ended.
    EXPECT_TRUE(gui_tests::turn_until([&] {
        return gtk_widget_get_mapped(GTK_WIDGET(window)) &&
               gtk_widget_get_allocated_width(view) == 550 &&
               gtk_widget_get_allocated_height(view) == 165;
    })) << gtk_widget_get_allocated_width(view)
        << "×" << gtk_widget_get_allocated_height(view);
    EXPECT_STREQ(gtk_window_get_title(window), "Nivra Settings");
    EXPECT_TRUE(gtk_window_get_resizable(window));
    EXPECT_TRUE(gtk_window_get_skip_taskbar_hint(window));
    // The whole list is compared, so a missing state fails the test and so does an additional one.
    EXPECT_EQ(wm_states(window),
              (std::vector<std::string>{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"}));
    close("entry_user_settings");
}

TEST(AuxWindowsGuiTest, MainMenuShowsItsItemsAndAPickOpensItsWindow) {
    auto& shell = gui_tests::shell();
    shell::WindowOptions options;
    options.label = "main-menu";
    options.url = "main";
    options.title = "Menu";
    // The handler finds the window anew from the event's label and dereferences the result, so the
    // window has to be open whenever an entry is picked.
    options.on_menu_event = [](const shell::MenuEvent& event) {
        main_window::on_main_menu(*gui_tests::app().get_window(event.label), event);
    };
    ASSERT_TRUE(shell.build_window(options));
    ASSERT_TRUE(shell.show_window("main-menu"));
    GtkWindow* window = toplevel("main-menu");
    ASSERT_NE(window, nullptr);
    // The menu pops up at this window, so the window must be on the screen first.
    ASSERT_TRUE(gui_tests::turn_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));

    const auto open = gui_tests::app().get_window("main-menu");
    ASSERT_TRUE(open->popup_menu(main_window::build_main_menu(*open)));
    // Unlike the lists of toplevels and children, this one belongs to GTK and must not be freed
    // here.
    GList* menus = gtk_menu_get_for_attach_widget(GTK_WIDGET(window));
    ASSERT_NE(menus, nullptr);
    GtkWidget* menu = GTK_WIDGET(g_list_last(menus)->data);
    EXPECT_TRUE(gui_tests::turn_until([&] { return gtk_widget_get_mapped(menu); }))
        << "popped up from a command, outside any GDK event";
    // Texts, order and separators are compared at once. Entries without an accelerator have a
    // single label and therefore no " | ".
    EXPECT_EQ(menu_lines(menu), (std::vector<std::string>{
                                    "New... | Ctrl+N",
                                    "Open... | Ctrl+O",
                                    "From AI... | Ctrl+\u21E7+I",
                                    "-",
                                    "Edit | Ctrl+E",
                                    "-",
                                    "Settings...",
                                    "Feedback...",
                                    "-",
                                    "About",
                                    "Help",
                                    "-",
                                    "Quit | Ctrl+Q",
                                }));

    // The index counts from zero and includes separators: "New..." is 0, the first separator 3,
    // "Settings..." 6 and "About" 9. An entry added above "About" shifts it, and at() throws if
    // the menu is too short.
    gtk_menu_item_activate(GTK_MENU_ITEM(children(menu).at(9)));
    EXPECT_TRUE(shell.has_window("about")) << "the pick opened the about window before returning";
    // Activating the item from code emits its signal without closing the menu, so the menu is
    // popped down before its window goes.
    gtk_menu_popdown(GTK_MENU(menu));
    close("about");
    close("main-menu");
}

}  // namespace
}  // namespace nivra::controller::frontend
