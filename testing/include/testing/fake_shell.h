#pragma once

// A window shell without a display, for tests. Its main thread is the thread that made it:
// requests from other threads wait until that thread pumps (pump(), block_on, run). It
// records every request in order, answers with scripted values or failures, can hold the
// requests that wait for the main thread, and injects window, run, page, menu and drop
// events as the platform would.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "window_shell/app_handle.h"
#include "window_shell/shell.h"
#include "window_shell/shell_builder.h"

namespace nivra::testing {

// What the fake reports for one window; tests change it to script the queries.
struct FakeWindowState {
    bool fullscreen = false;
    bool maximized = false;
    bool visible = false;
    bool focused = false;
    std::string title;
    shell::PhysicalPosition position;
    shell::PhysicalSize size{800, 600};
    double scale_factor = 1.0;
    std::optional<shell::Monitor> monitor;
};

struct PageDispatch {
    std::string label;
    std::string event;
    std::string payload;
    bool operator==(const PageDispatch&) const = default;
};

class FakeShell final : public shell::Shell {
  public:
    FakeShell(shell::ShellSetup setup, AllowList allow_list);
    ~FakeShell() override;

    shell::AppHandle app() { return handle(); }

    // Runs the requests queued for the main thread; gives how many ran.
    std::size_t pump();

    // Every request in order, one line each ("build_window about", "message_dialog info
    // 'Title' 'Text'", "emit_to main documentRefresh 7", "manage <type>").
    std::vector<std::string> requests() const;
    void clear_requests();
    std::vector<shell::WindowOptions> built_windows() const;
    std::vector<shell::MessageDialog> message_dialogs() const;
    std::vector<shell::OpenFilesDialog> pick_files_dialogs() const;
    std::vector<shell::SaveFileDialog> save_file_dialogs() const;
    std::vector<PageDispatch> page_dispatches() const;
    std::vector<std::type_index> registered_states() const;

    // Scripting. A failure makes every later request of that operation ("build_window",
    // "monitor_from_point", "outer_position", …) fail with the text, until cleared.
    void fail(const std::string& operation, std::string error);
    void clear_failure(const std::string& operation);
    FakeWindowState& window_state(const std::string& label);
    void set_monitors(std::vector<shell::Monitor> monitors, std::optional<std::size_t> primary);
    void set_clipboard(std::optional<std::string> text);
    std::optional<std::string> clipboard() const;
    void answer_yes_no(bool answer);
    void answer_pick_files(std::optional<std::vector<std::string>> paths);
    // The dialog's default extension is added to a scripted path without one, as the
    // platform adds it to a typed name.
    void answer_save_file(std::optional<std::string> path);
    void set_resource_dir(shell::Result<std::string> dir);
    // Requests that wait for the main thread stay queued while held.
    void hold_requests();
    void release_requests();
    // Runs on each request that is about to wait for the main thread, on the waiting thread.
    void set_wait_check(std::function<void()> check);

    // Events, injected on the main thread.
    void inject_window_event(const shell::WindowEvent& event);
    void inject_run_event(const shell::RunEvent& event);
    void inject_page_event(const std::string& label, const std::string& event,
                           const nlohmann::json& payload);
    void inject_menu_pick(const std::string& label, const std::string& id);
    void inject_exit_request(int code);
    // A page's message to the bridge; the future gives the answer's envelope text.
    std::future<std::string> invoke(const std::string& label, const std::string& command,
                                    const nlohmann::json& arguments);

    // MainLoop
    void iterate() override;
    void wake() override;

    shell::Result<std::string> resource_dir() const override;

  protected:
    void post_to_main(std::function<void()> function) override;
    shell::Result<void> build_window_impl(const shell::WindowOptions& options) override;
    shell::Result<void> show_window_impl(const std::string& label) override;
    shell::Result<void> focus_window_impl(const std::string& label) override;
    shell::Result<void> set_window_title_impl(const std::string& label,
                                              const std::string& title) override;
    shell::Result<void> close_window_impl(const std::string& label) override;
    shell::Result<bool> is_fullscreen_impl(const std::string& label) override;
    shell::Result<bool> is_maximized_impl(const std::string& label) override;
    shell::Result<shell::PhysicalPosition> outer_position_impl(const std::string& label) override;
    shell::Result<shell::PhysicalSize> outer_size_impl(const std::string& label) override;
    shell::Result<double> scale_factor_impl(const std::string& label) override;
    shell::Result<std::optional<shell::Monitor>> current_monitor_impl(
        const std::string& label) override;
    shell::Result<std::optional<shell::Monitor>> monitor_from_point_impl(double x,
                                                                         double y) override;
    shell::Result<std::optional<shell::Monitor>> primary_monitor_impl() override;
    shell::Result<std::vector<shell::Monitor>> available_monitors_impl() override;
    int run_impl() override;
    void exit_impl(int code) override;
    void dispatch_to_page_impl(const std::string& label, const std::string& event,
                               const std::string& payload_json) override;
    shell::Result<void> popup_menu_impl(const std::string& label,
                                        const std::vector<shell::MenuEntry>& entries) override;
    void message_dialog_impl(const shell::MessageDialog& dialog) override;
    shell::Result<bool> ask_yes_no_impl(const std::string& title,
                                        const std::string& message) override;
    shell::Result<std::optional<std::vector<std::string>>> pick_files_impl(
        const shell::OpenFilesDialog& dialog) override;
    shell::Result<std::optional<std::string>> save_file_impl(
        const shell::SaveFileDialog& dialog) override;
    shell::Result<std::string> read_clipboard_text_impl() override;
    shell::Result<void> write_clipboard_text_impl(const std::string& text) override;
    shell::Result<void> open_uri_impl(const std::string& uri) override;
    shell::Result<void> open_path_impl(const std::string& path) override;
    shell::Result<void> launch_program_impl(const std::string& program,
                                            const std::string& argument) override;
    shell::Result<void> open_in_text_editor_impl(const std::string& path) override;
    // As GLib does it: "file:" with an empty or "localhost" host, or none, and an absolute,
    // percent-decoded path without a NUL, an escaped "/" or a fragment.
    shell::Result<std::string> file_url_to_path_impl(const std::string& url) override;

    void before_main_wait() override;
    void on_state_registered(std::type_index type) override;
    void on_emit(const std::optional<std::string>& label, const std::string& event,
                 const nlohmann::json& payload) override;

  private:
    void record(std::string line);
    std::optional<std::string> failure(const std::string& operation) const;
    shell::Result<FakeWindowState*> window(const std::string& operation, const std::string& label);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    std::deque<std::function<void()>> held_;
    bool holding_ = false;
    bool woken_ = false;
    std::optional<int> exit_code_;

    std::vector<std::string> requests_;
    std::vector<shell::WindowOptions> built_;
    std::vector<shell::MessageDialog> dialogs_;
    std::vector<shell::OpenFilesDialog> pick_dialogs_;
    std::vector<shell::SaveFileDialog> save_dialogs_;
    std::vector<PageDispatch> dispatches_;
    std::vector<std::type_index> states_;
    std::map<std::string, std::string> failures_;
    std::map<std::string, FakeWindowState> windows_;
    std::vector<shell::Monitor> monitors_;
    std::optional<std::size_t> primary_;
    std::optional<std::string> clipboard_;
    std::deque<bool> yes_no_answers_;
    std::deque<std::optional<std::vector<std::string>>> pick_answers_;
    std::deque<std::optional<std::string>> save_answers_;
    shell::Result<std::string> resource_dir_ = std::unexpected(std::string("no resource folder"));
    std::function<void()> wait_check_;
};

class FakeShellBuilder final : public shell::ShellBuilder {
  public:
    // Installs the logging plugin and makes a FakeShell; never fails.
    shell::Result<std::shared_ptr<shell::Shell>> build(shell::ShellContext context) override;
    // The same, typed.
    std::shared_ptr<FakeShell> build_fake(shell::ShellContext context = {});
};

// A context that allows every shell operation to every window.
shell::ShellContext allow_all_context();

}  // namespace nivra::testing
