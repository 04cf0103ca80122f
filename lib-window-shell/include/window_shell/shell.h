// The window shell: windows with one web view each, the main loop, page events, menus,
// dialogs, clipboard, opener and shared state. This class checks and marshals; the
// protected *_impl hooks are the platform's (GtkShell) or a test's (FakeShell). Nothing here
// includes a platform header.
//
// Threads: the platform runs on the thread that built the shell (the main thread). A call
// made there runs inline; one made elsewhere that needs an answer waits until the main
// thread has carried it out. Once the loop has ended such calls fail with
// "The window shell has closed.".
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "window_shell/invocation.h"
#include "window_shell/runtime.h"
#include "window_shell/state_registry.h"
#include "window_shell/types.h"
#include "window_shell/window_options.h"

namespace nivra::shell {

class AppHandle;
class WebviewWindow;

inline constexpr std::string_view shell_closed_text = "The window shell has closed.";
inline constexpr std::string_view clipboard_empty_text = "The clipboard holds no text.";

// The optional parts of a shell, added by its builder in this order by the application.
enum class Facility { logging, clipboard, dialogs, opener, os_information, updater };
std::string_view facility_name(Facility facility);

// A named event that a page emitted.
struct PageEvent {
    std::string event;
    nlohmann::json payload;
    std::string label;
};
using PageEventHandler = std::function<void(const PageEvent&)>;
using ListenerId = std::uint64_t;

using SetupHandler = std::function<void(const AppHandle&)>;
using WindowEventHandler = std::function<void(const WebviewWindow&, const WindowEvent&)>;
using RunHandler = std::function<void(const AppHandle&, const RunEvent&)>;

// What a builder collected.
struct ShellSetup {
    std::vector<Facility> facilities;
    std::function<void()> install_logging;
    // Hand a cancelled click on an http(s), mailto: or tel: link to the opener.
    bool link_hand_off = false;
    InvokeHandler on_invoke;
    WindowEventHandler on_window_event;
    SetupHandler on_setup;
    bool console_to_stdout = false;
};

// The shell operations that pages may call, each checked against the caller's allow-list.
namespace operation {
inline constexpr std::string_view event_listen = "event.listen";
inline constexpr std::string_view event_unlisten = "event.unlisten";
inline constexpr std::string_view event_emit = "event.emit";
inline constexpr std::string_view window_close = "window.close";
inline constexpr std::string_view dialog_message = "dialog.message";
}  // namespace operation

// The event through which a window's drags reach its page.
inline constexpr std::string_view drag_drop_event = "shell.drag-drop";

class Shell : public MainLoop, public std::enable_shared_from_this<Shell> {
  public:
    using AllowList = std::function<bool(std::string_view label, std::string_view operation)>;

    Shell(ShellSetup setup, AllowList allow_list);
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Windows.
    Result<void> build_window(WindowOptions options);
    bool has_window(std::string_view label) const;
    std::vector<std::string> window_labels() const;
    Result<void> show_window(const std::string& label);
    Result<void> focus_window(const std::string& label);
    Result<void> set_window_title(const std::string& label, const std::string& title);
    Result<void> close_window(const std::string& label);
    Result<bool> is_fullscreen(const std::string& label);
    Result<bool> is_maximized(const std::string& label);
    Result<PhysicalPosition> outer_position(const std::string& label);
    Result<PhysicalSize> outer_size(const std::string& label);
    Result<double> scale_factor(const std::string& label);
    Result<std::optional<Monitor>> current_monitor(const std::string& label);

    // Monitors.
    Result<std::optional<Monitor>> monitor_from_point(double x, double y);
    Result<std::optional<Monitor>> primary_monitor();
    Result<std::vector<Monitor>> available_monitors();

    // The loop. The set-up handler runs once on the main thread when the loop starts; when
    // it throws, its text goes to standard error and run gives 1.
    int run(RunHandler on_run);
    void exit(int code);
    bool is_main_thread() const override;

    // Page events: back-end listeners hear pages' emits; emits reach listening pages only.
    ListenerId listen(std::string event, PageEventHandler handler);
    void unlisten(ListenerId id);
    void emit(const std::string& event, const nlohmann::json& payload);
    Result<void> emit_to(const std::string& label, const std::string& event,
                         const nlohmann::json& payload);

    // A pop-up menu over the window; a pick reaches the window's menu handler and the run
    // handler as a menu event.
    Result<void> popup_menu(const std::string& label, std::vector<MenuEntry> entries);

    // Dialogs. A message dialog has no parent and one OK button; it returns at once. The
    // others wait for the user.
    Result<void> message_dialog(MessageDialog dialog);
    Result<bool> ask_yes_no(const std::string& title, const std::string& message);
    Result<std::optional<std::vector<std::string>>> pick_files(OpenFilesDialog dialog);
    Result<std::optional<std::string>> save_file(SaveFileDialog dialog);

    // Clipboard text (the CLIPBOARD selection).
    Result<std::string> read_clipboard_text();
    Result<void> write_clipboard_text(const std::string& text);

    // Opener: none of these waits for what it starts.
    // http, https, mailto and tel addresses only.
    Result<void> open_url(const std::string& url);
    // Any address but file: with its scheme's handler.
    Result<void> open_app_address(const std::string& address);
    // A local path as its file:// URI with the default handler.
    Result<void> open_path(const std::string& path);
    // A program (found on PATH) with one argument, no shell in between.
    Result<void> launch_program(const std::string& program, const std::string& argument);
    // The default handler of plain text with one file.
    Result<void> open_in_text_editor(const std::string& path);
    // The local path that a file: address names, percent-decoded. Fails for an address of
    // another computer, one that is not a file: address, and one whose path would hold a
    // NUL or an escaped "/". Opens nothing.
    Result<std::string> file_url_to_path(const std::string& url);

    // Shared state.
    template <typename T>
    void manage(std::shared_ptr<T> value) {
        states_.put(std::move(value));
        on_state_registered(std::type_index(typeid(T)));
    }
    template <typename T>
    std::shared_ptr<T> state() const {
        return states_.get<T>();
    }

    // The application's resource folder.
    virtual Result<std::string> resource_dir() const;

    Runtime& runtime() { return *runtime_; }
    bool has_facility(Facility facility) const;
    const std::vector<Facility>& facilities() const { return setup_.facilities; }

    // A page's message to the "nivra" handler: a shell operation, checked against the
    // caller's allow-list, or a program command for the invoke handler.
    void receive_message(const std::string& label, const std::string& command,
                         const nlohmann::json& arguments, InvokeReply reply);

  protected:
    // Carries out a function on the main thread, inline when called there.
    template <typename T>
    Result<T> on_main(std::function<Result<T>()> function) {
        if (is_closed()) {
            return std::unexpected(std::string(shell_closed_text));
        }
        if (is_main_thread()) {
            return function();
        }
        before_main_wait();
        auto promise = std::make_shared<std::promise<Result<T>>>();
        auto future = promise->get_future();
        {
            std::lock_guard lock(pending_mutex_);
            if (closed_) {
                return std::unexpected(std::string(shell_closed_text));
            }
            const auto id = ++next_pending_;
            pending_[id] = [promise] {
                promise->set_value(std::unexpected(std::string(shell_closed_text)));
            };
            post_to_main([this, id, promise, function = std::move(function)] {
                if (!take_pending(id)) {
                    return;
                }
                promise->set_value(function());
            });
        }
        return future.get();
    }
    // Runs a function on the main thread without waiting for it; dropped once closed.
    void post_or_run(std::function<void()> function);

    // The platform's hooks; each runs on the main thread.
    virtual void post_to_main(std::function<void()> function) = 0;
    virtual Result<void> build_window_impl(const WindowOptions& options) = 0;
    virtual Result<void> show_window_impl(const std::string& label) = 0;
    virtual Result<void> focus_window_impl(const std::string& label) = 0;
    virtual Result<void> set_window_title_impl(const std::string& label,
                                               const std::string& title) = 0;
    virtual Result<void> close_window_impl(const std::string& label) = 0;
    virtual Result<bool> is_fullscreen_impl(const std::string& label) = 0;
    virtual Result<bool> is_maximized_impl(const std::string& label) = 0;
    virtual Result<PhysicalPosition> outer_position_impl(const std::string& label) = 0;
    virtual Result<PhysicalSize> outer_size_impl(const std::string& label) = 0;
    virtual Result<double> scale_factor_impl(const std::string& label) = 0;
    virtual Result<std::optional<Monitor>> current_monitor_impl(const std::string& label) = 0;
    virtual Result<std::optional<Monitor>> monitor_from_point_impl(double x, double y) = 0;
    virtual Result<std::optional<Monitor>> primary_monitor_impl() = 0;
    virtual Result<std::vector<Monitor>> available_monitors_impl() = 0;
    // Runs the loop until exit_impl; gives the exit code. Calls loop_started() first.
    virtual int run_impl() = 0;
    virtual void exit_impl(int code) = 0;
    // Hands an event to the page of one window.
    virtual void dispatch_to_page_impl(const std::string& label, const std::string& event,
                                       const std::string& payload_json) = 0;
    virtual Result<void> popup_menu_impl(const std::string& label,
                                         const std::vector<MenuEntry>& entries) = 0;
    virtual void message_dialog_impl(const MessageDialog& dialog) = 0;
    virtual Result<bool> ask_yes_no_impl(const std::string& title, const std::string& message) = 0;
    virtual Result<std::optional<std::vector<std::string>>> pick_files_impl(
        const OpenFilesDialog& dialog) = 0;
    virtual Result<std::optional<std::string>> save_file_impl(const SaveFileDialog& dialog) = 0;
    virtual Result<std::string> read_clipboard_text_impl() = 0;
    virtual Result<void> write_clipboard_text_impl(const std::string& text) = 0;
    // The opener's hooks run on the calling thread: starting a handler never waits for it.
    virtual Result<void> open_uri_impl(const std::string& uri) = 0;
    virtual Result<void> open_path_impl(const std::string& path) = 0;
    virtual Result<void> launch_program_impl(const std::string& program,
                                             const std::string& argument) = 0;
    virtual Result<void> open_in_text_editor_impl(const std::string& path) = 0;
    virtual Result<std::string> file_url_to_path_impl(const std::string& url) = 0;

    // Hooks for tests: a request is about to wait for the main thread; a state was added;
    // an emit was asked for.
    virtual void before_main_wait() {}
    virtual void on_state_registered(std::type_index) {}
    virtual void on_emit(const std::optional<std::string>&, const std::string&,
                         const nlohmann::json&) {}

    // For the platform: the loop has started (set-up, then ready); a window is made or gone;
    // something happened.
    void loop_started();
    void window_added(const WindowOptions& options);
    void window_removed(const std::string& label);
    void deliver_window_event(const WindowEvent& event);
    void deliver_run_event(const RunEvent& event);
    void deliver_menu_pick(const std::string& label, const std::string& id);
    void deliver_page_event(const PageEvent& event);
    // An exit asked for by the system (a signal, the last window closed).
    void request_exit(int code);

    const ShellSetup& setup() const { return setup_; }
    AppHandle handle();

  private:
    Result<void> require(Facility facility) const;
    bool take_pending(std::uint64_t id);
    bool is_closed();
    void close();
    void answer_operation(const std::string& label, const std::string& command,
                          const nlohmann::json& arguments, InvokeReply& reply);

    ShellSetup setup_;
    AllowList allow_list_;
    std::thread::id main_thread_;
    StateRegistry states_;

    mutable std::mutex windows_mutex_;
    std::map<std::string, MenuEventHandler, std::less<>> windows_;

    std::mutex pending_mutex_;
    bool closed_ = false;
    std::uint64_t next_pending_ = 0;
    std::map<std::uint64_t, std::function<void()>> pending_;

    std::mutex listeners_mutex_;
    ListenerId next_listener_ = 0;
    std::map<ListenerId, std::pair<std::string, PageEventHandler>> listeners_;
    // Which events each window's page listens to.
    std::map<std::string, std::set<std::string>, std::less<>> page_listeners_;

    RunHandler on_run_;
    std::atomic<bool> exiting_{false};
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace nivra::shell
