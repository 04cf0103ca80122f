/*
 * Puts one front on windows, dialogs, clipboard, opener and page messages, and leaves the platform
 * work to the _impl methods. Calls that need a platform result hand a closure to on_main, while
 * those that need none use post_or_run. Platform callbacks come back through the deliver_ methods,
 * and messages from pages enter at receive_message. Windows, listeners and pending calls each have
 * their own mutex, and user handlers are called with these released. run drives the loop and then
 * tears down in a fixed order, after which posted work is dropped.
 */
#include "window_shell/shell.h"

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "shared/utils/urls.h"
#include "window_shell/app_handle.h"
#include "window_shell/json_text.h"

namespace nivra::shell {

namespace {

// Commands listed here are answered by answer_operation and never reach on_invoke. That method
// handles the dialog command as its last, unnamed case, so a new entry here needs its own branch
// there, or it would be treated as a dialog request.
constexpr std::string_view shell_operations[] = {operation::event_listen, operation::event_unlisten,
                                                 operation::event_emit, operation::window_close,
                                                 operation::dialog_message};

bool is_shell_operation(std::string_view command) {
    for (const auto operation : shell_operations) {
        if (operation == command) {
            return true;
        }
    }
    return false;
}

// Gives nullopt alike for arguments that are not an object, a missing key and a value that is not
// a string, so callers cannot tell these apart. The object check comes first because find is only
// meaningful on an object.
std::optional<std::string> text_argument(const nlohmann::json& arguments, const char* key) {
    if (!arguments.is_object()) {
        return std::nullopt;
    }
    const auto found = arguments.find(key);
    if (found == arguments.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

std::string_view facility_name(Facility facility) {
    switch (facility) {
        case Facility::logging:
            return "logging";
        case Facility::clipboard:
            return "clipboard";
        case Facility::dialogs:
            return "dialogs";
        case Facility::opener:
            return "opener";
        case Facility::os_information:
            return "os information";
        case Facility::updater:
            return "updater";
    }
    // Reached only by a value outside the listed enumerators. Leaving out a default label lets the
    // compiler warn when a new facility has no name.
    return "facility";
}

// The constructing thread is remembered as the main thread, so the shell must be created on the
// thread that will run the loop. The runtime receives this object as its loop while construction
// is still under way, so its constructor may only store the reference.
Shell::Shell(ShellSetup setup, AllowList allow_list)
    : setup_(std::move(setup)),
      allow_list_(std::move(allow_list)),
      main_thread_(std::this_thread::get_id()),
      runtime_(std::make_unique<Runtime>(*this)) {}

Shell::~Shell() = default;

bool Shell::is_main_thread() const {
    return std::this_thread::get_id() == main_thread_;
}

bool Shell::has_facility(Facility facility) const {
    for (const auto added : setup_.facilities) {
        if (added == facility) {
            return true;
        }
    }
    return false;
}

// Turns a facility that was not added at setup into an error such as "clipboard not set up". The
// methods that need a facility call this first, on the caller's own thread, before any platform
// work is queued.
Result<void> Shell::require(Facility facility) const {
    if (has_facility(facility)) {
        return {};
    }
    return std::unexpected(fmt::format("{} not set up", facility_name(facility)));
}

AppHandle Shell::handle() {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns the shell, so handles
    // cannot be made in the constructor or for a shell on the stack.
    return AppHandle(shared_from_this());
}

// Windows.

Result<void> Shell::build_window(WindowOptions options) {
    // The label check, the build and the registration travel as one closure, so the caller never
    // has to combine a separate check with a build. The options are moved into the closure because
    // it can outlive this call's arguments.
    return on_main<void>([this, options = std::move(options)]() -> Result<void> {
        if (has_window(options.label)) {
            return std::unexpected(
                fmt::format("a window labelled '{}' already exists", options.label));
        }
        auto built = build_window_impl(options);
        if (built) {
            // Registration follows a successful build only, so a failed build leaves the label
            // free for another attempt.
            window_added(options);
        }
        return built;
    });
}

bool Shell::has_window(std::string_view label) const {
    std::lock_guard lock(windows_mutex_);
    return windows_.find(label) != windows_.end();
}

// Returns a snapshot; a listed window may be gone by the time the caller uses its label.
std::vector<std::string> Shell::window_labels() const {
    std::lock_guard lock(windows_mutex_);
    std::vector<std::string> labels;
    for (const auto& [label, handler] : windows_) {
        labels.push_back(label);
    }
    return labels;
}

Result<void> Shell::show_window(const std::string& label) {
    return on_main<void>([this, label] { return show_window_impl(label); });
}

Result<void> Shell::focus_window(const std::string& label) {
    return on_main<void>([this, label] { return focus_window_impl(label); });
}

Result<void> Shell::set_window_title(const std::string& label, const std::string& title) {
    return on_main<void>([this, label, title] { return set_window_title_impl(label, title); });
}

Result<void> Shell::close_window(const std::string& label) {
    return on_main<void>([this, label] { return close_window_impl(label); });
}

Result<bool> Shell::is_fullscreen(const std::string& label) {
    return on_main<bool>([this, label] { return is_fullscreen_impl(label); });
}

Result<bool> Shell::is_maximized(const std::string& label) {
    return on_main<bool>([this, label] { return is_maximized_impl(label); });
}

Result<PhysicalPosition> Shell::outer_position(const std::string& label) {
    return on_main<PhysicalPosition>([this, label] { return outer_position_impl(label); });
}

Result<PhysicalSize> Shell::outer_size(const std::string& label) {
    return on_main<PhysicalSize>([this, label] { return outer_size_impl(label); });
}

Result<double> Shell::scale_factor(const std::string& label) {
    return on_main<double>([this, label] { return scale_factor_impl(label); });
}

Result<std::optional<Monitor>> Shell::current_monitor(const std::string& label) {
    return on_main<std::optional<Monitor>>([this, label] { return current_monitor_impl(label); });
}

// Monitors.

Result<std::optional<Monitor>> Shell::monitor_from_point(double x, double y) {
    return on_main<std::optional<Monitor>>([this, x, y] { return monitor_from_point_impl(x, y); });
}

Result<std::optional<Monitor>> Shell::primary_monitor() {
    return on_main<std::optional<Monitor>>([this] { return primary_monitor_impl(); });
}

Result<std::vector<Monitor>> Shell::available_monitors() {
    return on_main<std::vector<Monitor>>([this] { return available_monitors_impl(); });
}

// The loop.

int Shell::run(RunHandler on_run) {
    on_run_ = std::move(on_run);
    const int code = run_impl();
    // The order matters. Pending calls are failed first, because a pool task still waiting for one
    // could keep the join in shutdown from returning. The Exit event goes out while the pools and
    // states still exist, and the states are cleared last because running tasks may use them.
    close();
    deliver_run_event(RunEvent{run_event::Exit{}});
    runtime_->shutdown();
    states_.clear();
    return code;
}

// Runs the setup hook before announcing Ready, so the run handler sees Ready only after setup has
// succeeded. Only exceptions derived from std::exception are turned into an exit with code 1.
void Shell::loop_started() {
    if (setup_.on_setup) {
        try {
            setup_.on_setup(handle());
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            // This is the member exit, not the one from the standard library. It may return, so
            // the return below is what keeps Ready from being delivered after a failed setup.
            exit(1);
            return;
        }
    }
    deliver_run_event(RunEvent{run_event::Ready{}});
}

void Shell::exit(int code) {
    exit_impl(code);
}

void Shell::request_exit(int code) {
    // The exchange lets one caller through even when several threads ask at once. Later requests
    // are ignored, including their codes: after request_exit(0), a request_exit(3) changes
    // nothing. Calling exit directly does not set this flag.
    if (exiting_.exchange(true)) {
        return;
    }
    deliver_run_event(RunEvent{run_event::ExitRequested{code}});
    exit(code);
}

// Marks the shell closed and fails the calls still waiting for an answer. The flag and the swap
// share one lock, so a call is either registered before closing and failed here, or can see that
// the shell is closed. A second call finds an empty map and does nothing more.
void Shell::close() {
    std::map<std::uint64_t, std::function<void()>> waiting;
    {
        std::lock_guard lock(pending_mutex_);
        closed_ = true;
        waiting.swap(pending_);
    }
    // The callbacks run after the lock is released, since one that came back to take_pending or
    // is_closed would otherwise block on the same mutex.
    for (auto& [id, fail] : waiting) {
        fail();
    }
}

bool Shell::is_closed() {
    std::lock_guard lock(pending_mutex_);
    return closed_;
}

// Claims a pending call. Erasing under the lock means that a given id yields true once, so of two
// sides racing to complete a call only one wins. Ids already taken by close yield false.
bool Shell::take_pending(std::uint64_t id) {
    std::lock_guard lock(pending_mutex_);
    return pending_.erase(id) == 1;
}

// On the main thread the function runs before this returns, even after closing. From other threads
// it is queued, and silently dropped once the shell is closed, so callers get no sign of whether
// it ran.
void Shell::post_or_run(std::function<void()> function) {
    if (is_main_thread()) {
        function();
        return;
    }
    // The lock is held across the post, so that close cannot slip in between the check and the
    // queueing.
    std::lock_guard lock(pending_mutex_);
    if (!closed_) {
        post_to_main(std::move(function));
    }
}

void Shell::window_added(const WindowOptions& options) {
    std::lock_guard lock(windows_mutex_);
    // Stores the handler even when it is empty, because the presence of the label is what
    // has_window tests.
    windows_[options.label] = options.on_menu_event;
}

// Forgets the window and its page's subscriptions, so that a later window with the same label does
// not inherit them. The two mutexes are taken one after the other, never nested, which leaves no
// lock order to respect.
void Shell::window_removed(const std::string& label) {
    {
        std::lock_guard lock(windows_mutex_);
        windows_.erase(label);
    }
    std::lock_guard lock(listeners_mutex_);
    page_listeners_.erase(label);
}

// Tells the page about drag and drop first, then passes the event of whatever kind to the window
// hook. The page message is sent without consulting page_listeners_. An enter at 10, 20 gives an
// object with type "enter", the paths, and a position with x 10 and y 20.
void Shell::deliver_window_event(const WindowEvent& event) {
    if (const auto* drop = std::get_if<DragDrop>(&event.kind)) {
        nlohmann::json payload{{"type", drag_drop_type_name(drop->type)}};
        // For over and leave the paths key is left out altogether, not sent as an empty list.
        if (drop->type == DragDropType::enter || drop->type == DragDropType::drop) {
            payload["paths"] = drop->paths;
        }
        if (drop->position) {
            payload["position"] = {{"x", drop->position->x}, {"y", drop->position->y}};
        }
        dispatch_to_page_impl(event.label, std::string(drag_drop_event), to_json_text(payload));
    }
    if (setup_.on_window_event) {
        setup_.on_window_event(WebviewWindow(shared_from_this(), event.label), event);
    }
}

void Shell::deliver_run_event(const RunEvent& event) {
    if (on_run_) {
        on_run_(handle(), event);
    }
}

void Shell::deliver_menu_pick(const std::string& label, const std::string& id) {
    // The handler is copied out so that it runs without the lock and may itself query, build or
    // close windows.
    MenuEventHandler handler;
    {
        std::lock_guard lock(windows_mutex_);
        if (const auto found = windows_.find(label); found != windows_.end()) {
            handler = found->second;
        }
    }
    const MenuEvent event{label, id};
    // The window's own handler comes before the run handler. A pick for an unknown label, or for a
    // window without a handler, still reaches the run handler.
    if (handler) {
        handler(event);
    }
    deliver_run_event(RunEvent{event});
}

// Page events.

ListenerId Shell::listen(std::string event, PageEventHandler handler) {
    std::lock_guard lock(listeners_mutex_);
    // The counter only rises, so the id of a removed listener is not given to a new one, and a
    // late unlisten cannot remove someone else's handler.
    const auto id = ++next_listener_;
    listeners_[id] = {std::move(event), std::move(handler)};
    return id;
}

void Shell::unlisten(ListenerId id) {
    std::lock_guard lock(listeners_mutex_);
    listeners_.erase(id);
}

// Calls the native handlers registered for this event name. They are copied first, so a handler
// may call listen or unlisten without deadlock. One removed during delivery can therefore still
// receive the current event, and one added then waits for the next.
void Shell::deliver_page_event(const PageEvent& event) {
    std::vector<PageEventHandler> handlers;
    {
        std::lock_guard lock(listeners_mutex_);
        for (const auto& [id, listener] : listeners_) {
            if (listener.first == event.event) {
                handlers.push_back(listener.second);
            }
        }
    }
    for (const auto& handler : handlers) {
        handler(event);
    }
}

void Shell::emit(const std::string& event, const nlohmann::json& payload) {
    // The hook sees the event even when no page has subscribed to it.
    on_emit(std::nullopt, event, payload);
    std::vector<std::string> targets;
    {
        std::lock_guard lock(listeners_mutex_);
        for (const auto& [label, events] : page_listeners_) {
            if (events.contains(event)) {
                targets.push_back(label);
            }
        }
    }
    // The payload is serialised once and the same text goes to each target. The labels were
    // collected beforehand because post_or_run may dispatch at once on the main thread, where the
    // listener lock must not be held.
    const auto text = to_json_text(payload);
    for (auto& label : targets) {
        post_or_run([this, label, event, text] { dispatch_to_page_impl(label, event, text); });
    }
}

// Fails only when the window is unknown. A window whose page has not subscribed to the event
// counts as success with nothing sent, and success otherwise does not confirm that the page
// received it. on_emit runs before these checks, so it also sees events that end in an error.
Result<void> Shell::emit_to(const std::string& label, const std::string& event,
                            const nlohmann::json& payload) {
    on_emit(label, event, payload);
    if (!has_window(label)) {
        return std::unexpected(fmt::format("no window labelled '{}'", label));
    }
    {
        std::lock_guard lock(listeners_mutex_);
        const auto found = page_listeners_.find(label);
        if (found == page_listeners_.end() || !found->second.contains(event)) {
            return {};
        }
    }
    post_or_run([this, label, event, text = to_json_text(payload)] {
        dispatch_to_page_impl(label, event, text);
    });
    return {};
}

// Menus and dialogs.

Result<void> Shell::popup_menu(const std::string& label, std::vector<MenuEntry> entries) {
    return on_main<void>(
        [this, label, entries = std::move(entries)] { return popup_menu_impl(label, entries); });
}

Result<void> Shell::message_dialog(MessageDialog dialog) {
    if (auto ready = require(Facility::dialogs); !ready) {
        return ready;
    }
    // The answer does not wait for the dialog when called from another thread, and success only
    // means that the facility is present. The blocking question is ask_yes_no.
    post_or_run([this, dialog = std::move(dialog)] { message_dialog_impl(dialog); });
    return {};
}

Result<bool> Shell::ask_yes_no(const std::string& title, const std::string& message) {
    if (auto ready = require(Facility::dialogs); !ready) {
        // The error is wrapped again because a Result of void does not convert to a Result of
        // bool.
        return std::unexpected(ready.error());
    }
    return on_main<bool>([this, title, message] { return ask_yes_no_impl(title, message); });
}

Result<std::optional<std::vector<std::string>>> Shell::pick_files(OpenFilesDialog dialog) {
    if (auto ready = require(Facility::dialogs); !ready) {
        return std::unexpected(ready.error());
    }
    return on_main<std::optional<std::vector<std::string>>>(
        [this, dialog = std::move(dialog)] { return pick_files_impl(dialog); });
}

Result<std::optional<std::string>> Shell::save_file(SaveFileDialog dialog) {
    if (auto ready = require(Facility::dialogs); !ready) {
        return std::unexpected(ready.error());
    }
    return on_main<std::optional<std::string>>(
        [this, dialog = std::move(dialog)] { return save_file_impl(dialog); });
}

// Clipboard.

Result<std::string> Shell::read_clipboard_text() {
    if (auto ready = require(Facility::clipboard); !ready) {
        return std::unexpected(ready.error());
    }
    return on_main<std::string>([this] { return read_clipboard_text_impl(); });
}

Result<void> Shell::write_clipboard_text(const std::string& text) {
    if (auto ready = require(Facility::clipboard); !ready) {
        return ready;
    }
    return on_main<void>([this, text] { return write_clipboard_text_impl(text); });
}

// Opener.

Result<void> Shell::open_url(const std::string& url) {
    if (auto ready = require(Facility::opener); !ready) {
        return ready;
    }
    // Only four schemes pass, so a file address or text without a scheme is rejected before it
    // reaches the platform. The opener methods call their _impl directly on the caller's thread
    // instead of going through on_main.
    const auto scheme = urls::scheme_of(url);
    if (!scheme ||
        (*scheme != "http" && *scheme != "https" && *scheme != "mailto" && *scheme != "tel")) {
        return std::unexpected(
            fmt::format("Only http, https, mailto and tel addresses are opened: '{}'", url));
    }
    return open_uri_impl(url);
}

// Accepts custom schemes that open_url refuses, and excludes only file addresses and text without
// a scheme.
Result<void> Shell::open_app_address(const std::string& address) {
    if (auto ready = require(Facility::opener); !ready) {
        return ready;
    }
    const auto scheme = urls::scheme_of(address);
    if (!scheme) {
        return std::unexpected(fmt::format("Not an address: '{}'", address));
    }
    if (*scheme == "file") {
        return std::unexpected(
            fmt::format("File addresses are not opened as application addresses: '{}'", address));
    }
    return open_uri_impl(address);
}

Result<void> Shell::open_path(const std::string& path) {
    if (auto ready = require(Facility::opener); !ready) {
        return ready;
    }
    return open_path_impl(path);
}

Result<void> Shell::launch_program(const std::string& program, const std::string& argument) {
    if (auto ready = require(Facility::opener); !ready) {
        return ready;
    }
    return launch_program_impl(program, argument);
}

Result<void> Shell::open_in_text_editor(const std::string& path) {
    if (auto ready = require(Facility::opener); !ready) {
        return ready;
    }
    return open_in_text_editor_impl(path);
}

Result<std::string> Shell::file_url_to_path(const std::string& url) {
    return file_url_to_path_impl(url);
}

// Resources.

Result<std::string> Shell::resource_dir() const {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto installed = executable.parent_path().parent_path() / "share" / "nivra";
    // The link error is tested first because is_directory overwrites the same variable. If the
    // link could not be read, the path is relative and would be looked up in the working
    // directory.
    if (!error && std::filesystem::is_directory(installed, error)) {
        return installed.lexically_normal().string();
    }
    const std::filesystem::path build_tree = NIVRA_APP_SOURCE_DIR;
    if (std::filesystem::is_directory(build_tree, error)) {
        return build_tree.string();
    }
    return std::unexpected(
        fmt::format("no resource folder at '{}' or '{}'", installed.string(), build_tree.string()));
}

// The bridge.

void Shell::receive_message(const std::string& label, const std::string& command,
                            const nlohmann::json& arguments, InvokeReply reply) {
    if (is_shell_operation(command)) {
        if (!allow_list_ || !allow_list_(label, command)) {
            reply.reject(fmt::format("Command {} not allowed by ACL", command));
            return;
        }
        answer_operation(label, command, arguments, reply);
        return;
    }
    // The reply is moved into the invocation, so from here on it must be reached through
    // invocation.reply(). Locking the weak pointer gives null where shared_from_this would throw
    // if no shared_ptr owned the shell.
    Invocation invocation(command, to_json_text(arguments), label, std::move(reply),
                          weak_from_this().lock());
    // A false result means the command is unknown and gets it rejected here, so a hook that takes
    // charge of the reply must return true.
    if (!setup_.on_invoke || !setup_.on_invoke(invocation)) {
        invocation.reply().reject(fmt::format("Command {} not found", command));
    }
}

// Carries out an operation that receive_message has already admitted. Each path through it settles
// the reply once, either with null or with an error text.
void Shell::answer_operation(const std::string& label, const std::string& command,
                             const nlohmann::json& arguments, InvokeReply& reply) {
    const auto invalid = [&](const char* key) {
        reply.reject(fmt::format("invalid args `{}` for command `{}`", key, command));
    };
    if (command == operation::event_listen || command == operation::event_unlisten ||
        command == operation::event_emit) {
        const auto event = text_argument(arguments, "event");
        if (!event) {
            invalid("event");
            return;
        }
        if (command == operation::event_emit) {
            // A missing payload is delivered as JSON null. Calling contains and at is valid here
            // because finding the event text has already shown that the arguments are an object.
            const auto payload =
                arguments.contains("payload") ? arguments.at("payload") : nlohmann::json(nullptr);
            deliver_page_event(PageEvent{*event, payload, label});
        } else {
            // The lock is confined to this branch, since deliver_page_event above takes the same
            // mutex. Unlistening to something never subscribed to changes nothing and still
            // resolves.
            std::lock_guard lock(listeners_mutex_);
            if (command == operation::event_listen) {
                page_listeners_[label].insert(*event);
            } else if (auto found = page_listeners_.find(label); found != page_listeners_.end()) {
                found->second.erase(*event);
            }
        }
        reply.resolve_value(nullptr);
        return;
    }
    Result<void> done;
    if (command == operation::window_close) {
        done = close_window(label);
    } else {
        // What remains is the dialog command. Only the message is required: a missing title
        // becomes empty, and a kind other than "error", such as "warning", is shown as
        // information.
        const auto message = text_argument(arguments, "message");
        if (!message) {
            invalid("message");
            return;
        }
        const auto kind = text_argument(arguments, "kind").value_or("info");
        done =
            message_dialog(MessageDialog{kind == "error" ? MessageKind::error : MessageKind::info,
                                         text_argument(arguments, "title").value_or(""), *message});
    }
    if (done) {
        reply.resolve_value(nullptr);
    } else {
        reply.reject(done.error());
    }
}

}  // namespace nivra::shell
