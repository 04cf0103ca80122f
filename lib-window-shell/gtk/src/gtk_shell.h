// The GTK shell's class. Every GTK and WebKit call of the shell is in this folder.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "window_shell/shell.h"
#include "window_shell/shell_context.h"

namespace nivra::shell {

class GtkShell;

// One window: its GTK window, its web view and the content manager through which its page
// talks to the shell (one per window, so the sender's label is known).
struct GtkWindowEntry {
    // Not owned. The signal handlers get only the entry's address and reach the shell through
    // this.
    GtkShell* shell = nullptr;
    std::string label;
    // Destroying this widget is how a window is closed: its "destroy" signal leads to
    // on_window_destroyed, which frees the entry.
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    // The entry holds a reference that on_window_destroyed gives back.
    WebKitUserContentManager* content = nullptr;
    // Kept up to date by the "window-state-event" handler; is_fullscreen_impl only reads it.
    bool fullscreen = false;
    // The size and position last reported, in physical pixels, empty until the first report. They
    // keep repeated configure events from reaching the shell.
    std::optional<PhysicalSize> last_size;
    std::optional<PhysicalPosition> last_position;
    bool drag_entered = false;
    bool drop_pending = false;
    // The id of a pending GLib source, or 0 for none. It is removed when the window is destroyed.
    guint leave_source = 0;
};

// The Shell built on GTK 3 and WebKitGTK. Signal handlers are free functions, so they come in
// through the public on_ methods, while the shell's operations are the protected _impl overrides.
// GTK calls belong on the main thread; post_to_main takes work there.
class GtkShell final : public Shell {
  public:
    GtkShell(ShellSetup setup, ShellContext context);
    ~GtkShell() override;

    void iterate() override;
    void wake() override;

    // Called from the signal handlers.
    void on_message(GtkWindowEntry& entry, JSCValue* value, WebKitScriptMessageReply* reply);
    // Frees the entry, so the reference is dead when this returns.
    void on_window_destroyed(GtkWindowEntry& entry);
    void on_window_event(const WindowEvent& event) { deliver_window_event(event); }
    void on_menu_pick(const std::string& label, const std::string& id) {
        deliver_menu_pick(label, id);
    }
    void on_exit_request(int code) { request_exit(code); }
    // Runs once per run_impl, from inside the running loop, and carries out an exit that was asked
    // for earlier.
    void on_loop_start();
    bool link_hand_off() const { return setup().link_hand_off; }
    void hand_off_link(const std::string& uri);
    WebKitWebContext* web_context() const { return web_context_; }
    const ShellContext& context() const { return context_; }

  protected:
    // Takes ownership of the function and runs it later from the main loop, never during this
    // call.
    void post_to_main(std::function<void()> function) override;
    Result<void> build_window_impl(const WindowOptions& options) override;
    Result<void> show_window_impl(const std::string& label) override;
    Result<void> focus_window_impl(const std::string& label) override;
    Result<void> set_window_title_impl(const std::string& label, const std::string& title) override;
    Result<void> close_window_impl(const std::string& label) override;
    Result<bool> is_fullscreen_impl(const std::string& label) override;
    Result<bool> is_maximized_impl(const std::string& label) override;
    Result<PhysicalPosition> outer_position_impl(const std::string& label) override;
    Result<PhysicalSize> outer_size_impl(const std::string& label) override;
    Result<double> scale_factor_impl(const std::string& label) override;
    Result<std::optional<Monitor>> current_monitor_impl(const std::string& label) override;
    Result<std::optional<Monitor>> monitor_from_point_impl(double x, double y) override;
    Result<std::optional<Monitor>> primary_monitor_impl() override;
    Result<std::vector<Monitor>> available_monitors_impl() override;
    int run_impl() override;
    void exit_impl(int code) override;
    void dispatch_to_page_impl(const std::string& label, const std::string& event,
                               const std::string& payload_json) override;
    Result<void> popup_menu_impl(const std::string& label,
                                 const std::vector<MenuEntry>& entries) override;
    // The only dialog here that does not wait; the question and the file choosers below block in a
    // nested main loop.
    void message_dialog_impl(const MessageDialog& dialog) override;
    Result<bool> ask_yes_no_impl(const std::string& title, const std::string& message) override;
    Result<std::optional<std::vector<std::string>>> pick_files_impl(
        const OpenFilesDialog& dialog) override;
    Result<std::optional<std::string>> save_file_impl(const SaveFileDialog& dialog) override;
    Result<std::string> read_clipboard_text_impl() override;
    Result<void> write_clipboard_text_impl(const std::string& text) override;
    Result<void> open_uri_impl(const std::string& uri) override;
    Result<void> open_path_impl(const std::string& path) override;
    Result<void> launch_program_impl(const std::string& program,
                                     const std::string& argument) override;
    Result<void> open_in_text_editor_impl(const std::string& path) override;
    Result<std::string> file_url_to_path_impl(const std::string& url) override;

  private:
    // The pointer is borrowed and valid only until that window is destroyed. An unknown label
    // gives an error that names it.
    Result<GtkWindowEntry*> find(const std::string& label);
    void setup_web_context();
    WebKitWebView* make_view(GtkWindowEntry& entry, const WindowOptions& options);

    ShellContext context_;
    WebKitWebContext* web_context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    // Set by the first exit_impl only, and returned by run_impl once the loop has stopped.
    std::atomic<int> exit_code_{0};
    // Tells the first exit request from later ones, and lets on_loop_start see a request made
    // before the loop ran.
    std::atomic<bool> exit_asked_{false};
    // Source ids for SIGINT and SIGTERM, in that order; the destructor skips a 0.
    guint signal_sources_[2] = {0, 0};
    // Keyed by label. The entries live on the heap because signal handlers keep their addresses,
    // which must not change. Only on_window_destroyed erases them.
    std::map<std::string, std::unique_ptr<GtkWindowEntry>> windows_;
    // The latest pop-up menu or null. A weak pointer resets it when GTK destroys the menu, so it
    // has to be checked before use.
    GtkWidget* menu_ = nullptr;
};

// Monitors as the shell reports them: physical pixels, named by model or index.
std::optional<Monitor> monitor_of(GdkDisplay* display, GdkMonitor* monitor);

}  // namespace nivra::shell
