// Pop-up menus, dialogs and the clipboard.
#include <fmt/format.h>

#include <filesystem>

#include "gtk_shell.h"
#include "window_shell/app_scheme.h"

namespace nivra::shell {

namespace {

// What one menu item needs when it is clicked. The strings are copies because popup_menu_impl
// returns while the menu is still open, so references to its arguments would dangle by the time of
// the click.
struct MenuPick {
    GtkShell* shell;
    std::string label;
    std::string id;
};

// The label tells the shell which window the menu was opened for, the id which item was clicked.
// The pick belongs to the signal connection and is not freed here, since the same item could
// activate again.
void on_menu_activate(GtkMenuItem*, gpointer data) {
    auto* pick = static_cast<MenuPick*>(data);
    pick->shell->on_menu_pick(pick->label, pick->id);
}

// GLib calls this when the "activate" connection goes away, which happens at the latest when the
// item is destroyed. A pick is therefore freed whether or not its item was ever clicked.
void delete_pick(gpointer data, GClosure*) {
    delete static_cast<MenuPick*>(data);
}

// A menu item with its accelerator text at the right, shown as written; no key is bound.
GtkWidget* menu_item(const MenuItem& item) {
    // A plain GtkMenuItem holds a single child, so a box carries both labels. The text expands and
    // is left-aligned, which pushes the accelerator to the right edge with at least 24 pixels
    // between them.
    GtkWidget* widget = gtk_menu_item_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
    GtkWidget* text = gtk_label_new(item.text.c_str());
    gtk_label_set_xalign(GTK_LABEL(text), 0.0F);
    gtk_box_pack_start(GTK_BOX(box), text, TRUE, TRUE, 0);
    if (!item.accelerator.empty()) {
        GtkWidget* accelerator = gtk_label_new(item.accelerator.c_str());
        // The style class lets the theme draw this label like the accelerators of ordinary GTK
        // menus.
        gtk_style_context_add_class(gtk_widget_get_style_context(accelerator), "accelerator");
        gtk_box_pack_end(GTK_BOX(box), accelerator, FALSE, FALSE, 0);
    }
    gtk_container_add(GTK_CONTAINER(widget), box);
    return widget;
}

// A page's command reaches the shell outside any GDK event, and GTK places a pop-up by its
// trigger event: without one it refuses to open at the pointer. The menu then gets a button
// press at the pointer's place over the window as its trigger.
void popup_at_pointer(GtkMenu* menu, GtkWidget* window) {
    // gtk_get_current_event returns a copy that the caller owns, so it is freed after use.
    if (GdkEvent* current = gtk_get_current_event(); current != nullptr) {
        gtk_menu_popup_at_pointer(menu, current);
        gdk_event_free(current);
        return;
    }
    GdkWindow* area = gtk_widget_get_window(window);
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(window)));
    double x = 0;
    double y = 0;
    // The position is relative to the window's own GdkWindow, the same one the event names below,
    // so GTK can turn it back into a place on the screen.
    gdk_window_get_device_position_double(area, pointer, &x, &y, nullptr);
    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    // gdk_event_free releases the event's window. The extra reference pays for that; without it
    // the window would lose a reference it still needs.
    press->button.window = GDK_WINDOW(g_object_ref(area));
    press->button.time = GDK_CURRENT_TIME;
    press->button.x = x;
    press->button.y = y;
    press->button.button = GDK_BUTTON_PRIMARY;
    // GTK reads the pointer from the event's device, so the made-up press has to carry one.
    gdk_event_set_device(press, pointer);
    gtk_menu_popup_at_pointer(menu, press);
    gdk_event_free(press);
}

// Extensions are expected without a dot: "png" becomes the pattern "*.png". The chooser takes over
// each filter's floating reference, so nothing is released here.
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const auto& extension : filter.extensions) {
            gtk_file_filter_add_pattern(gtk_filter, fmt::format("*.{}", extension).c_str());
        }
        gtk_file_chooser_add_filter(chooser, gtk_filter);
    }
}

// Blocks until the question is answered. Only Yes gives true; closing the dialog counts as No. The
// text shows just the file name, so "/home/a/notes.txt" is asked about as "notes.txt".
bool confirm_replace(GtkWidget* parent, const std::string& path) {
    GtkWidget* question = gtk_message_dialog_new(
        GTK_WINDOW(parent), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
        "A file named \"%s\" already exists. Do you want to replace it?",
        std::filesystem::path(path).filename().c_str());
    const int answer = gtk_dialog_run(GTK_DIALOG(question));
    gtk_widget_destroy(question);
    return answer == GTK_RESPONSE_YES;
}

}  // namespace

// Opens the menu and returns at once; a click arrives later through on_menu_activate. Only one
// menu exists at a time, and its item order is that of the entries.
Result<void> GtkShell::popup_menu_impl(const std::string& label,
                                       const std::vector<MenuEntry>& entries) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    // An unrealized window has no GdkWindow, and popup_at_pointer needs one to find the pointer's
    // place.
    if (!gtk_widget_get_realized((*entry)->window)) {
        return std::unexpected(fmt::format("window '{}' is not shown", label));
    }
    // The old menu has to go before menu_ is set again. Its weak pointer writes null into menu_
    // when it is destroyed, which would otherwise wipe out the new menu's address.
    if (menu_ != nullptr) {
        gtk_widget_destroy(menu_);
    }
    menu_ = gtk_menu_new();
    for (const auto& item : entries) {
        GtkWidget* widget = nullptr;
        if (const auto* menu_entry = std::get_if<MenuItem>(&item)) {
            widget = menu_item(*menu_entry);
            // delete_pick is handed over together with the pick, so the connection owns it from
            // here on.
            g_signal_connect_data(widget, "activate", G_CALLBACK(on_menu_activate),
                                  new MenuPick{this, label, menu_entry->id}, delete_pick,
                                  GConnectFlags{});
        } else {
            widget = gtk_separator_menu_item_new();
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_), widget);
    }
    gtk_widget_show_all(menu_);
    // Attaching ties the menu to its window, which also gives GTK the screen and style context to
    // show it with.
    gtk_menu_attach_to_widget(GTK_MENU(menu_), (*entry)->window, nullptr);
    // The menu goes when its window goes; the pointer must not outlive it.
    g_object_add_weak_pointer(G_OBJECT(menu_), reinterpret_cast<gpointer*>(&menu_));
    popup_at_pointer(GTK_MENU(menu_), (*entry)->window);
    return {};
}

// Shows the message and returns without waiting for an answer. Any kind other than error is shown
// as information.
void GtkShell::message_dialog_impl(const MessageDialog& dialog) {
    GtkWidget* box = gtk_message_dialog_new(
        nullptr, GtkDialogFlags{},
        dialog.kind == MessageKind::error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO, GTK_BUTTONS_OK,
        "%s", dialog.message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), dialog.title.c_str());
    // No code waits for this dialog, so it destroys itself on any response, be it OK or the
    // window's close button.
    g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show_all(box);
}

// Waits in a nested main loop, so other sources, functions from post_to_main among them, still run
// before this returns. Closing the dialog without a choice gives false.
Result<bool> GtkShell::ask_yes_no_impl(const std::string& title, const std::string& message) {
    GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                            GTK_BUTTONS_YES_NO, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), title.c_str());
    const int answer = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return answer == GTK_RESPONSE_YES;
}

// An empty optional means the user cancelled or closed the dialog, which is not an error.
// Otherwise the list holds the chosen paths, one at most unless dialog.multiple is set.
Result<std::optional<std::vector<std::string>>> GtkShell::pick_files_impl(
    const OpenFilesDialog& dialog) {
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        dialog.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    auto* files = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_select_multiple(files, dialog.multiple);
    // Only local files can be chosen, so the selection can be expressed as file system paths.
    gtk_file_chooser_set_local_only(files, TRUE);
    add_filters(files, dialog.filters);
    if (dialog.folder) {
        gtk_file_chooser_set_current_folder(files, dialog.folder->c_str());
    }
    std::optional<std::vector<std::string>> picked;
    if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        picked.emplace();
        GSList* names = gtk_file_chooser_get_filenames(files);
        for (GSList* name = names; name != nullptr; name = name->next) {
            picked->emplace_back(static_cast<const char*>(name->data));
        }
        // Both the list and the strings in it belong to the caller. The paths were copied above,
        // so everything can be freed here.
        g_slist_free_full(names, g_free);
    }
    gtk_widget_destroy(chooser);
    return picked;
}

// Runs the chooser until a usable name is accepted or the user cancels, which gives an empty
// optional. It only picks a path; no file is written.
Result<std::optional<std::string>> GtkShell::save_file_impl(const SaveFileDialog& dialog) {
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        dialog.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    auto* files = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
    gtk_file_chooser_set_local_only(files, TRUE);
    add_filters(files, dialog.filters);
    if (dialog.folder) {
        gtk_file_chooser_set_current_folder(files, dialog.folder->c_str());
    }
    if (dialog.file_name) {
        gtk_file_chooser_set_current_name(
            files, with_default_extension(*dialog.file_name, dialog.default_extension).c_str());
    }
    std::optional<std::string> chosen;
    // Each continue runs the same chooser again with its state kept, so a refused replacement lets
    // the user change the name instead of starting over.
    while (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(files);
        if (name == nullptr) {
            continue;
        }
        const std::string typed = name;
        g_free(name);
        const auto path = with_default_extension(typed, dialog.default_extension);
        // The chooser asked about the name as typed; a name that just got its extension may
        // name another file that exists.
        std::error_code error;
        // If "notes" is typed and becomes "notes.txt", the chooser has asked about "notes" only,
        // so an existing "notes.txt" is asked about here. An unchanged path is not asked about
        // twice. The error code keeps a failed lookup from throwing.
        if (path != typed && std::filesystem::exists(path, error) &&
            !confirm_replace(chooser, path)) {
            continue;
        }
        chosen = path;
        break;
    }
    gtk_widget_destroy(chooser);
    return chosen;
}

// Waits in a nested main loop until the clipboard's owner answers. An empty clipboard and one
// without text both give null, and so the same error.
Result<std::string> GtkShell::read_clipboard_text_impl() {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    if (text == nullptr) {
        return std::unexpected(std::string(clipboard_empty_text));
    }
    std::string result = text;
    g_free(text);
    return result;
}

Result<void> GtkShell::write_clipboard_text_impl(const std::string& text) {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    // The length is given in bytes, not characters, and GTK copies the text.
    gtk_clipboard_set_text(clipboard, text.c_str(), static_cast<gint>(text.size()));
    // Asks the desktop's clipboard manager, if there is one, to keep the text after this program
    // ends.
    gtk_clipboard_store(clipboard);
    return {};
}

}  // namespace nivra::shell
