/*
 * Plays the window shell for tests: requests are written down as text lines, and their answers
 * come from state and scripts set beforehand. Work for the main thread goes into a queue that
 * post_to_main fills and pump empties on the calling thread, directly or through the loop in
 * run_impl. The inject functions hand events to the base class as if a window or page had sent
 * them. One mutex guards the queue, the records and the scripts; it is released before posted
 * functions run or events are delivered, since those may call back into the shell.
 */
#include "testing/fake_shell.h"

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "shared/utils/strings.h"
#include "shared/utils/urls.h"
#include "window_shell/app_scheme.h"
#include "window_shell/json_text.h"

namespace nivra::testing {

using shell::Result;

namespace {

// How long an idle iterate() waits for work before it returns to its caller's check.
constexpr auto idle_wait = std::chrono::milliseconds(20);

// A kind other than error reads "info".
std::string kind_name(shell::MessageKind kind) {
    return kind == shell::MessageKind::error ? "error" : "info";
}

// The left and top edges belong to the monitor, the right and bottom ones do not, so neighbours
// share no point. With position 0 and width 1920, x = 0 is inside and x = 1920 belongs to the next
// monitor.
bool contains(const shell::Monitor& monitor, double x, double y) {
    return x >= monitor.position.x && y >= monitor.position.y &&
           x < monitor.position.x + static_cast<double>(monitor.size.width) &&
           y < monitor.position.y + static_cast<double>(monitor.size.height);
}

}  // namespace

FakeShell::FakeShell(shell::ShellSetup setup, AllowList allow_list)
    : Shell(std::move(setup), std::move(allow_list)) {}

FakeShell::~FakeShell() {
    // Done here, while the queue and its mutex still exist. By the time the base class destructor
    // runs they are gone, and a task posting to the main thread would touch destroyed members.
    runtime().shutdown();
}

// The main thread.

void FakeShell::post_to_main(std::function<void()> function) {
    {
        // While requests are held, new functions go to a list that pump does not look at;
        // release_requests moves them over.
        std::lock_guard lock(mutex_);
        (holding_ ? held_ : queue_).push_back(std::move(function));
    }
    changed_.notify_all();
}

// Runs functions until the queue is empty, including those posted by the functions it runs, and
// returns how many ran. One queued function that posts another gives 2.
std::size_t FakeShell::pump() {
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                return ran;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Called without the lock, so the function may post more work or use the shell without
        // blocking on itself.
        next();
        ++ran;
    }
}

// Waits until there is work, a wake or an exit, but at most for idle_wait, then runs whatever is
// queued. After a time-out with an empty queue the pump does nothing.
void FakeShell::iterate() {
    {
        std::unique_lock lock(mutex_);
        // The predicate looks at stored state, so a post, wake or exit that came before the wait
        // began still ends it at once.
        changed_.wait_for(lock, idle_wait,
                          [this] { return !queue_.empty() || woken_ || exit_code_; });
        // Cleared under the same lock, so a wake is used up by one iteration; several wakes before
        // it count as one.
        woken_ = false;
    }
    pump();
}

void FakeShell::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

// Looks for an exit code before each iteration. An exit requested inside a posted function
// therefore takes effect after pump has emptied the queue, while one requested before the first
// check returns without running queued functions.
int FakeShell::run_impl() {
    loop_started();
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (exit_code_) {
                return *exit_code_;
            }
        }
        iterate();
    }
}

void FakeShell::exit_impl(int code) {
    {
        std::lock_guard lock(mutex_);
        // The first code wins: an exit with 3 followed by one with 0 makes run_impl return 3.
        if (!exit_code_) {
            exit_code_ = code;
        }
    }
    changed_.notify_all();
}

// Holds back functions posted from now on; those already queued still run.
void FakeShell::hold_requests() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

// Appends the held functions in the order they were posted. As this happens under one lock, a
// function posted meanwhile by another thread lands behind them.
void FakeShell::release_requests() {
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
        for (auto& function : held_) {
            queue_.push_back(std::move(function));
        }
        held_.clear();
    }
    changed_.notify_all();
}

void FakeShell::set_wait_check(std::function<void()> check) {
    std::lock_guard lock(mutex_);
    wait_check_ = std::move(check);
}

// Copies the check and calls it unlocked, so it may use the shell or even replace itself. Without
// a check set this does nothing.
void FakeShell::before_main_wait() {
    std::function<void()> check;
    {
        std::lock_guard lock(mutex_);
        check = wait_check_;
    }
    if (check) {
        check();
    }
}

// Records and scripts.

void FakeShell::record(std::string line) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(line));
}

// Returns a copy, as the other record getters do, so a test can go through it while other threads
// keep recording.
std::vector<std::string> FakeShell::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeShell::clear_requests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::vector<shell::WindowOptions> FakeShell::built_windows() const {
    std::lock_guard lock(mutex_);
    return built_;
}

std::vector<shell::OpenFilesDialog> FakeShell::pick_files_dialogs() const {
    std::lock_guard lock(mutex_);
    return pick_dialogs_;
}

std::vector<shell::SaveFileDialog> FakeShell::save_file_dialogs() const {
    std::lock_guard lock(mutex_);
    return save_dialogs_;
}

std::vector<shell::MessageDialog> FakeShell::message_dialogs() const {
    std::lock_guard lock(mutex_);
    return dialogs_;
}

std::vector<PageDispatch> FakeShell::page_dispatches() const {
    std::lock_guard lock(mutex_);
    return dispatches_;
}

std::vector<std::type_index> FakeShell::registered_states() const {
    std::lock_guard lock(mutex_);
    return states_;
}

// Makes an operation fail with this error on every call until clear_failure. The key is the name
// the operation passes to failure(), such as "show_window"; a second call for the same name
// replaces the error.
void FakeShell::fail(const std::string& operation, std::string error) {
    std::lock_guard lock(mutex_);
    failures_[operation] = std::move(error);
}

void FakeShell::clear_failure(const std::string& operation) {
    std::lock_guard lock(mutex_);
    failures_.erase(operation);
}

std::optional<std::string> FakeShell::failure(const std::string& operation) const {
    std::lock_guard lock(mutex_);
    if (const auto found = failures_.find(operation); found != failures_.end()) {
        return found->second;
    }
    return std::nullopt;
}

// Creates a default state for an unknown label, so a test can prepare a window before it is built.
// build_window_impl later sets the title, and the size if one is given, and leaves the other
// fields alone.
FakeWindowState& FakeShell::window_state(const std::string& label) {
    std::lock_guard lock(mutex_);
    return windows_[label];
}

// The primary monitor is given as an index into the list; without one the first monitor counts as
// primary.
void FakeShell::set_monitors(std::vector<shell::Monitor> monitors,
                             std::optional<std::size_t> primary) {
    std::lock_guard lock(mutex_);
    monitors_ = std::move(monitors);
    primary_ = primary;
}

void FakeShell::set_clipboard(std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    clipboard_ = std::move(text);
}

std::optional<std::string> FakeShell::clipboard() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

// Scripted answers are used up in the order they were given, one per dialog; the same holds for
// the file dialogs below.
void FakeShell::answer_yes_no(bool answer) {
    std::lock_guard lock(mutex_);
    yes_no_answers_.push_back(answer);
}

void FakeShell::answer_pick_files(std::optional<std::vector<std::string>> paths) {
    std::lock_guard lock(mutex_);
    pick_answers_.push_back(std::move(paths));
}

void FakeShell::answer_save_file(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    save_answers_.push_back(std::move(path));
}

void FakeShell::set_resource_dir(Result<std::string> dir) {
    std::lock_guard lock(mutex_);
    resource_dir_ = std::move(dir);
}

Result<std::string> FakeShell::resource_dir() const {
    std::lock_guard lock(mutex_);
    return resource_dir_;
}

// The line carries the name from type_index, which GCC gives in mangled form, so registered_states
// is the better way to compare types.
void FakeShell::on_state_registered(std::type_index type) {
    std::lock_guard lock(mutex_);
    states_.push_back(type);
    requests_.push_back(fmt::format("manage {}", type.name()));
}

// An event for one window reads "emit_to <label> <event> <payload>", one without a label "emit
// <event> <payload>".
void FakeShell::on_emit(const std::optional<std::string>& label, const std::string& event,
                        const nlohmann::json& payload) {
    if (label) {
        record(fmt::format("emit_to {} {} {}", *label, event, shell::to_json_text(payload)));
    } else {
        record(fmt::format("emit {} {}", event, shell::to_json_text(payload)));
    }
}

// Events.

void FakeShell::inject_window_event(const shell::WindowEvent& event) {
    deliver_window_event(event);
    // Removed after delivery, so listeners hear of the destruction while the window is still
    // registered, in the same order as in close_window_impl.
    if (std::holds_alternative<shell::window_event::Destroyed>(event.kind)) {
        window_removed(event.label);
    }
}

void FakeShell::inject_run_event(const shell::RunEvent& event) {
    deliver_run_event(event);
}

void FakeShell::inject_page_event(const std::string& label, const std::string& event,
                                  const nlohmann::json& payload) {
    deliver_page_event(shell::PageEvent{event, payload, label});
}

void FakeShell::inject_menu_pick(const std::string& label, const std::string& id) {
    deliver_menu_pick(label, id);
}

void FakeShell::inject_exit_request(int code) {
    request_exit(code);
}

// Sends a command as a page would and returns a future for the reply envelope.
std::future<std::string> FakeShell::invoke(const std::string& label, const std::string& command,
                                           const nlohmann::json& arguments) {
    // Shared with the reply callback, because the answer may come after this function has
    // returned. If the callback goes away uncalled, the future reports a broken promise.
    auto promise = std::make_shared<std::promise<std::string>>();
    auto future = promise->get_future();
    receive_message(label, command, arguments,
                    shell::InvokeReply(command, label, [promise](std::string envelope) {
                        promise->set_value(std::move(envelope));
                    }));
    return future;
}

// Windows.

Result<FakeWindowState*> FakeShell::window(const std::string& operation, const std::string& label) {
    record(fmt::format("{} {}", operation, label));
    if (auto error = failure(operation)) {
        return std::unexpected(*error);
    }
    if (!has_window(label)) {
        return std::unexpected(fmt::format("no window labelled '{}'", label));
    }
    // Taken only now, because record and failure lock the same mutex themselves.
    std::lock_guard lock(mutex_);
    return &windows_[label];
}

Result<void> FakeShell::build_window_impl(const shell::WindowOptions& options) {
    record(fmt::format("build_window {}", options.label));
    if (auto error = failure("build_window")) {
        return std::unexpected(*error);
    }
    // A scripted failure has returned by now, so built_windows lists just the windows that were
    // accepted.
    std::lock_guard lock(mutex_);
    built_.push_back(options);
    auto& state = windows_[options.label];
    state.title = options.title;
    // Taken over without the scale factor: a width of 800 is stored as 800 even when the state's
    // scale factor is 2. Without an inner size the state keeps the size it had.
    if (options.inner_size) {
        state.size = {static_cast<std::uint32_t>(options.inner_size->width),
                      static_cast<std::uint32_t>(options.inner_size->height)};
    }
    return {};
}

Result<void> FakeShell::show_window_impl(const std::string& label) {
    auto state = window("show_window", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    (*state)->visible = true;
    return {};
}

// Touches this window's flag alone; another window marked as focused stays so.
Result<void> FakeShell::focus_window_impl(const std::string& label) {
    auto state = window("focus_window", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    (*state)->focused = true;
    return {};
}

Result<void> FakeShell::set_window_title_impl(const std::string& label, const std::string& title) {
    auto state = window("set_window_title", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    (*state)->title = title;
    return {};
}

// Closes at once, with Destroyed as the one event sent from here. The window is still registered
// while listeners run and is taken out afterwards.
Result<void> FakeShell::close_window_impl(const std::string& label) {
    auto state = window("close_window", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    deliver_window_event(shell::WindowEvent{label, shell::window_event::Destroyed{}});
    window_removed(label);
    return {};
}

// Like the queries that follow, reports what the window's state holds, which a test sets through
// window_state.
Result<bool> FakeShell::is_fullscreen_impl(const std::string& label) {
    auto state = window("is_fullscreen", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    return (*state)->fullscreen;
}

Result<bool> FakeShell::is_maximized_impl(const std::string& label) {
    auto state = window("is_maximized", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    return (*state)->maximized;
}

Result<shell::PhysicalPosition> FakeShell::outer_position_impl(const std::string& label) {
    auto state = window("outer_position", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    return (*state)->position;
}

Result<shell::PhysicalSize> FakeShell::outer_size_impl(const std::string& label) {
    auto state = window("outer_size", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    return (*state)->size;
}

Result<double> FakeShell::scale_factor_impl(const std::string& label) {
    auto state = window("scale_factor", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    return (*state)->scale_factor;
}

// Comes from the window's own state and is not worked out from its position and the list given to
// set_monitors.
Result<std::optional<shell::Monitor>> FakeShell::current_monitor_impl(const std::string& label) {
    auto state = window("current_monitor", label);
    if (!state) {
        return std::unexpected(state.error());
    }
    return (*state)->monitor;
}

// Monitors.

Result<std::optional<shell::Monitor>> FakeShell::monitor_from_point_impl(double x, double y) {
    record(fmt::format("monitor_from_point {} {}", x, y));
    if (auto error = failure("monitor_from_point")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    // List order decides where monitors overlap. A point outside them all is a success without a
    // monitor, not an error.
    for (const auto& monitor : monitors_) {
        if (contains(monitor, x, y)) {
            return monitor;
        }
    }
    return std::nullopt;
}

Result<std::optional<shell::Monitor>> FakeShell::primary_monitor_impl() {
    record("primary_monitor");
    if (auto error = failure("primary_monitor")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    // Checked before indexing, since the fallback index 0 needs at least one monitor.
    if (monitors_.empty()) {
        return std::nullopt;
    }
    return monitors_[primary_.value_or(0)];
}

Result<std::vector<shell::Monitor>> FakeShell::available_monitors_impl() {
    record("available_monitors");
    if (auto error = failure("available_monitors")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    return monitors_;
}

// Pages, menus, dialogs.

void FakeShell::dispatch_to_page_impl(const std::string& label, const std::string& event,
                                      const std::string& payload_json) {
    // Kept in a list of its own with the JSON text as received; no line is added to requests().
    std::lock_guard lock(mutex_);
    dispatches_.push_back(PageDispatch{label, event, payload_json});
}

// Writes the whole menu into one line: an item "Copy" with id "copy" and accelerator "Ctrl+C",
// then a separator, on window "main" reads "popup_menu main: Copy (copy, Ctrl+C); -;". The line is
// recorded before the checks, so a refused menu can be seen as well.
Result<void> FakeShell::popup_menu_impl(const std::string& label,
                                        const std::vector<shell::MenuEntry>& entries) {
    std::string line = fmt::format("popup_menu {}:", label);
    for (const auto& entry : entries) {
        if (const auto* item = std::get_if<shell::MenuItem>(&entry)) {
            line += fmt::format(" {} ({}, {});", item->text, item->id, item->accelerator);
        } else {
            line += " -;";
        }
    }
    record(std::move(line));
    if (auto error = failure("popup_menu")) {
        return std::unexpected(*error);
    }
    if (!has_window(label)) {
        return std::unexpected(fmt::format("no window labelled '{}'", label));
    }
    return {};
}

void FakeShell::message_dialog_impl(const shell::MessageDialog& dialog) {
    record(fmt::format("message_dialog {} '{}' '{}'", kind_name(dialog.kind), dialog.title,
                       dialog.message));
    // record has released the mutex by now, so it can be taken again for the full dialog.
    std::lock_guard lock(mutex_);
    dialogs_.push_back(dialog);
}

Result<bool> FakeShell::ask_yes_no_impl(const std::string& title, const std::string& message) {
    record(fmt::format("ask_yes_no '{}' '{}'", title, message));
    if (auto error = failure("ask_yes_no")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    // With no scripted answer left, the question is answered with no.
    if (yes_no_answers_.empty()) {
        return false;
    }
    const bool answer = yes_no_answers_.front();
    yes_no_answers_.pop_front();
    return answer;
}

Result<std::optional<std::vector<std::string>>> FakeShell::pick_files_impl(
    const shell::OpenFilesDialog& dialog) {
    record(fmt::format("pick_files '{}'", dialog.title));
    if (auto error = failure("pick_files")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    // A scripted failure returned earlier, so a failed call leaves its line in requests() but no
    // dialog here.
    pick_dialogs_.push_back(dialog);
    // Starts as "nothing picked", which is also the result when no answer is scripted.
    Result<std::optional<std::vector<std::string>>> answer{std::nullopt};
    if (!pick_answers_.empty()) {
        // Takes the paths out of the queue without copying them; a scripted nullopt leaves the
        // answer as it was.
        answer->swap(pick_answers_.front());
        pick_answers_.pop_front();
    }
    return answer;
}

Result<std::optional<std::string>> FakeShell::save_file_impl(const shell::SaveFileDialog& dialog) {
    record(fmt::format("save_file '{}'", dialog.title));
    if (auto error = failure("save_file")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    save_dialogs_.push_back(dialog);
    // Unscripted, the dialog gives no path, as if nothing had been chosen.
    if (save_answers_.empty()) {
        return std::nullopt;
    }
    auto answer = std::move(save_answers_.front());
    save_answers_.pop_front();
    // The scripted path goes through the shell's own extension rule, so a test sees the path the
    // caller would get. An answer without a path is passed on as it is.
    if (answer) {
        *answer = shell::with_default_extension(std::move(*answer), dialog.default_extension);
    }
    return answer;
}

// Clipboard and opener.

Result<std::string> FakeShell::read_clipboard_text_impl() {
    record("read_clipboard_text");
    if (auto error = failure("read_clipboard_text")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    // No text at all is an error with the shell's wording, while an empty string set by a test is
    // returned as text.
    if (!clipboard_) {
        return std::unexpected(std::string(shell::clipboard_empty_text));
    }
    return *clipboard_;
}

Result<void> FakeShell::write_clipboard_text_impl(const std::string& text) {
    record(fmt::format("write_clipboard_text '{}'", text));
    if (auto error = failure("write_clipboard_text")) {
        return std::unexpected(*error);
    }
    std::lock_guard lock(mutex_);
    // Reached only without a scripted failure, so a failed write keeps the old text for later
    // reads.
    clipboard_ = text;
    return {};
}

// Records the address and opens nothing; the launching functions below work the same way.
Result<void> FakeShell::open_uri_impl(const std::string& uri) {
    record(fmt::format("open_uri {}", uri));
    if (auto error = failure("open_uri")) {
        return std::unexpected(*error);
    }
    return {};
}

Result<void> FakeShell::open_path_impl(const std::string& path) {
    record(fmt::format("open_path {}", path));
    if (auto error = failure("open_path")) {
        return std::unexpected(*error);
    }
    return {};
}

Result<void> FakeShell::launch_program_impl(const std::string& program,
                                            const std::string& argument) {
    record(fmt::format("launch_program {} {}", program, argument));
    if (auto error = failure("launch_program")) {
        return std::unexpected(*error);
    }
    return {};
}

Result<void> FakeShell::open_in_text_editor_impl(const std::string& path) {
    record(fmt::format("open_in_text_editor {}", path));
    if (auto error = failure("open_in_text_editor")) {
        return std::unexpected(*error);
    }
    return {};
}

Result<std::string> FakeShell::file_url_to_path_impl(const std::string& url) {
    const auto not_a_file_address = [&url] {
        return std::unexpected(
            fmt::format("The URI \"{}\" is not an absolute URI using the \"file\" scheme", url));
    };
    if (urls::scheme_of(url) != "file") {
        return not_a_file_address();
    }
    // Drops the five characters of "file:".
    std::string_view rest = std::string_view(url).substr(5);
    if (rest.find('#') != std::string_view::npos) {
        return std::unexpected(
            fmt::format("The local file URI \"{}\" may not include a \"#\"", url));
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos) {
            return not_a_file_address();
        }
        const auto host = rest.substr(0, slash);
        if (!host.empty() && strings::to_lower(host) != "localhost") {
            return std::unexpected(
                fmt::format("The file address names another computer: {}", host));
        }
        // Keeps the slash itself, so the path stays absolute.
        rest.remove_prefix(slash);
    }
    // Refuses relative forms such as "file:notes.txt".
    if (!rest.starts_with('/')) {
        return not_a_file_address();
    }
    const auto lowered = strings::to_lower(rest);
    // Has to come before decoding: afterwards an escaped slash looks like a real separator, and a
    // zero byte would end the path early in C calls. Lowering the text first catches "%2F" as
    // well.
    if (lowered.find("%00") != std::string::npos || lowered.find("%2f") != std::string::npos) {
        return std::unexpected(
            fmt::format("The URI \"{}\" contains invalidly escaped characters", url));
    }
    return urls::decode(rest);
}

// The builder.

Result<std::shared_ptr<shell::Shell>> FakeShellBuilder::build(shell::ShellContext context) {
    // Gives the same object as build_fake, which keeps the FakeShell type for tests that need its
    // scripting functions.
    return build_fake(std::move(context));
}

std::shared_ptr<FakeShell> FakeShellBuilder::build_fake(shell::ShellContext context) {
    auto setup = take_setup();
    // Logging is optional and goes in before the shell is made, so that records written during
    // construction reach it.
    if (setup.install_logging) {
        setup.install_logging();
    }
    return std::make_shared<FakeShell>(std::move(setup), std::move(context.is_allowed));
}

// A context whose permission check accepts whatever pair it is asked about, for tests that are not
// about permissions.
shell::ShellContext allow_all_context() {
    shell::ShellContext context;
    context.app_name = "Nivra";
    context.is_allowed = [](std::string_view, std::string_view) { return true; };
    return context;
}

}  // namespace nivra::testing
