/*
 * Starts GTK, runs the GLib main loop and manages the shell's windows by label. The builder
 * initialises GTK before it constructs GtkShell; the run then goes through run_impl and
 * on_loop_start until exit_impl stops the loop. Each window has an entry whose address is given to
 * its signal handlers, which turn GTK signals into shell events. The "destroy" signal removes the
 * entry, and when the last one goes while the loop runs, exit is requested. Sizes and positions go
 * into GTK as logical pixels and are reported as physical ones, multiplied by the scale factor.
 */
#include "gtk_shell.h"

#include <glib-unix.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <csignal>
#include <cstdlib>

#include <fmt/format.h>

#include "window_shell/app_scheme.h"
#include "window_shell/gtk_shell.h"

namespace nivra::shell {

namespace {

// Keeps an idle iterate() from waiting longer than this for a wake-up it may have missed.
constexpr guint idle_backstop_ms = 20;

constexpr int default_width = 800;
constexpr int default_height = 600;

// Runs one function from post_to_main. G_SOURCE_REMOVE makes it run once; freeing it is left to
// delete_posted.
gboolean run_posted(gpointer data) {
    auto* function = static_cast<std::function<void()>*>(data);
    (*function)();
    return G_SOURCE_REMOVE;
}

// The source's destroy notification. It also runs when the source is removed without having been
// dispatched, so the function is freed either way.
void delete_posted(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

// GLib calls this from the main loop and not from inside the signal handler, so ordinary shell
// code may run here. Keeping the source lets a second signal be handled too, and leaves the id
// valid for the destructor to remove.
gboolean on_unix_signal(gpointer data) {
    static_cast<GtkShell*>(data)->on_exit_request(0);
    return G_SOURCE_CONTINUE;
}

// GTK sends this for moves and resizes alike, and repeats it without a change, so each value is
// compared with the one last reported. A fresh entry has no last values, so its first event
// reports both.
gboolean on_configure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    const int scale = gtk_widget_get_scale_factor(widget);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    // At scale factor 2, a window of 800 by 600 is reported as 1600 by 1200.
    const PhysicalSize size{static_cast<std::uint32_t>(width * scale),
                            static_cast<std::uint32_t>(height * scale)};
    const PhysicalPosition position{x * scale, y * scale};
    if (entry.last_size != size) {
        entry.last_size = size;
        entry.shell->on_window_event(WindowEvent{entry.label, window_event::Resized{size}});
    }
    if (entry.last_position != position) {
        entry.last_position = position;
        entry.shell->on_window_event(WindowEvent{entry.label, window_event::Moved{position}});
    }
    return FALSE;
}

// Returning FALSE lets GTK carry on and destroy the window, which then leads to on_destroy. The
// event announces the close but has no way to stop it here.
gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    entry.shell->on_window_event(WindowEvent{entry.label, window_event::CloseRequested{}});
    return FALSE;
}

// The entry is freed during this call, so nothing may use it afterwards.
void on_destroy(GtkWidget*, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    entry.shell->on_window_destroyed(entry);
}

// Connected to both focus signals; event->in tells gaining focus from losing it.
gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    entry.shell->on_window_event(WindowEvent{entry.label, window_event::Focused{event->in != 0}});
    return FALSE;
}

// The state is recorded here because GTK 3 can tell whether a window is maximized but has no such
// query for fullscreen. is_fullscreen_impl answers from this flag.
gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    entry.fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return FALSE;
}

void on_scale(GObject* widget, GParamSpec*, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    entry.shell->on_window_event(WindowEvent{
        entry.label, window_event::ScaleFactorChanged{
                         static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(widget)))}});
}

gboolean start_loop(gpointer data) {
    static_cast<GtkShell*>(data)->on_loop_start();
    return G_SOURCE_REMOVE;
}

}  // namespace

// The base class is initialised first, so it copies or reads context.is_allowed before the context
// is moved into context_.
GtkShell::GtkShell(ShellSetup setup, ShellContext context)
    : Shell(std::move(setup), context.is_allowed), context_(std::move(context)) {
    setup_web_context();
    loop_ = g_main_loop_new(nullptr, FALSE);
    // SIGINT and SIGTERM would otherwise end the process at once. As loop sources they become
    // ordinary exit requests with code 0.
    signal_sources_[0] = g_unix_signal_add(SIGINT, on_unix_signal, this);
    signal_sources_[1] = g_unix_signal_add(SIGTERM, on_unix_signal, this);
}

// The order matters: the runtime stops while windows and loop still exist, then the signal sources
// go, since they hold this object's address. The loop is released after the windows, because
// on_window_destroyed still reads it.
GtkShell::~GtkShell() {
    runtime().shutdown();
    for (const guint source : signal_sources_) {
        if (source != 0) {
            g_source_remove(source);
        }
    }
    // Destroying a window runs on_window_destroyed, which erases its entry. That is what ends this
    // loop, and why begin() is read anew each time.
    while (!windows_.empty()) {
        gtk_widget_destroy(windows_.begin()->second->window);
    }
    // Destroying the window it was attached to may already have taken the menu along, in which
    // case the weak pointer has set menu_ to null.
    if (menu_ != nullptr) {
        gtk_widget_destroy(menu_);
    }
    g_main_loop_unref(loop_);
    g_object_unref(web_context_);
}

// The main thread.

void GtkShell::post_to_main(std::function<void()> function) {
    // Adding a source is allowed from any thread. The default priority puts the function level
    // with input events and ahead of redrawing, where a normal idle source would wait behind both.
    g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(function)),
                    delete_posted);
}

// Waits for one round of the main context, for callers that drive the loop themselves instead of
// through run_impl.
void GtkShell::iterate() {
    const guint backstop = g_timeout_add(
        idle_backstop_ms, [](gpointer) { return FALSE; }, nullptr);
    g_main_context_iteration(nullptr, TRUE);
    // If the timeout fired it has already removed itself and is not found. Otherwise it is
    // destroyed here, or each call would leave another timer behind. Looking it up first avoids
    // GLib's warning about removing an unknown id.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, backstop)) {
        g_source_destroy(source);
    }
}

void GtkShell::wake() {
    g_main_context_wakeup(nullptr);
}

// on_loop_start is queued as an idle source so that it runs once the loop is already running. The
// code is read only after the loop has stopped.
int GtkShell::run_impl() {
    g_idle_add(start_loop, this);
    g_main_loop_run(loop_);
    return exit_code_.load();
}

void GtkShell::on_loop_start() {
    loop_started();
    // An exit asked for before g_main_loop_run has no lasting effect on the loop, since running it
    // marks it as running again. The flag remembers the request, and the loop is quit here
    // instead.
    if (exit_asked_.load()) {
        g_main_loop_quit(loop_);
    }
}

void GtkShell::exit_impl(int code) {
    // The first code wins: exit_impl(3) followed by exit_impl(0) still ends with 3.
    if (!exit_asked_.exchange(true)) {
        exit_code_.store(code);
    }
    g_main_loop_quit(loop_);
    // Wakes a context that is blocked waiting, so that the quit is noticed at once.
    g_main_context_wakeup(nullptr);
}

// Windows.

Result<GtkWindowEntry*> GtkShell::find(const std::string& label) {
    const auto found = windows_.find(label);
    if (found == windows_.end()) {
        return std::unexpected(fmt::format("no window labelled '{}'", label));
    }
    return found->second.get();
}

// Builds the window without showing it; show_window_impl does that. Options left unset keep GTK's
// defaults, apart from the size, which falls back to 800 by 600. Fractions are cut off, so a width
// of 800.7 becomes 800.
Result<void> GtkShell::build_window_impl(const WindowOptions& options) {
    auto entry = std::make_unique<GtkWindowEntry>();
    entry->shell = this;
    entry->label = options.label;
    entry->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* window = GTK_WINDOW(entry->window);
    gtk_window_set_title(window, options.title.c_str());
    gtk_window_set_role(window, options.label.c_str());
    const auto size = options.inner_size.value_or(LogicalSize{default_width, default_height});
    gtk_window_set_default_size(window, static_cast<int>(size.width),
                                static_cast<int>(size.height));
    if (options.min_inner_size) {
        GdkGeometry hints{};
        hints.min_width = static_cast<int>(options.min_inner_size->width);
        hints.min_height = static_cast<int>(options.min_inner_size->height);
        gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    // Centring wins when both a centre flag and a position are given.
    if (options.center) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    } else if (options.position) {
        gtk_window_move(window, static_cast<int>(options.position->x),
                        static_cast<int>(options.position->y));
    }
    if (options.maximized) {
        gtk_window_maximize(window);
    }
    if (options.always_on_top) {
        if (*options.always_on_top) {
            gtk_window_set_keep_below(window, FALSE);
        }
        gtk_window_set_keep_above(window, *options.always_on_top);
    }
    if (options.resizable) {
        gtk_window_set_resizable(window, *options.resizable);
    }
    if (options.skip_taskbar) {
        gtk_window_set_skip_taskbar_hint(window, *options.skip_taskbar);
    }
    // The handlers keep this address. It stays valid when the entry moves into the map below,
    // because only the unique_ptr moves and not the object.
    auto* raw = entry.get();
    entry->view = make_view(*raw, options);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(entry->view));

    g_signal_connect(entry->window, "configure-event", G_CALLBACK(on_configure), raw);
    g_signal_connect(entry->window, "delete-event", G_CALLBACK(on_delete), raw);
    g_signal_connect(entry->window, "destroy", G_CALLBACK(on_destroy), raw);
    g_signal_connect(entry->window, "focus-in-event", G_CALLBACK(on_focus), raw);
    g_signal_connect(entry->window, "focus-out-event", G_CALLBACK(on_focus), raw);
    g_signal_connect(entry->window, "window-state-event", G_CALLBACK(on_state), raw);
    g_signal_connect(entry->window, "notify::scale-factor", G_CALLBACK(on_scale), raw);

    // Loading comes after the handlers are connected. It only starts here and goes on in the main
    // loop, so the entry is in the map before the page can run.
    webkit_web_view_load_uri(entry->view, app_url(options.url).c_str());
    windows_[options.label] = std::move(entry);
    return {};
}

// Runs inside the window's "destroy" signal, whoever caused it: the user, close_window_impl or the
// destructor.
void GtkShell::on_window_destroyed(GtkWindowEntry& entry) {
    // Copied because the entry, and the label in it, is freed by the erase below while the label
    // is still in use.
    const std::string label = entry.label;
    // A pending source must not fire after the entry is gone.
    if (entry.leave_source != 0) {
        g_source_remove(entry.leave_source);
        entry.leave_source = 0;
    }
    g_object_unref(entry.content);
    on_window_event(WindowEvent{label, window_event::Destroyed{}});
    window_removed(label);
    windows_.erase(label);
    // Closing the last window ends the program. When the loop is not running, as in the destructor
    // after a finished run, there is nothing to end and no request is made.
    if (windows_.empty() && g_main_loop_is_running(loop_)) {
        request_exit(0);
    }
}

Result<void> GtkShell::show_window_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    gtk_widget_show_all((*entry)->window);
    return {};
}

Result<void> GtkShell::focus_window_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    // Presenting raises the window and asks for focus; the second call then moves the keyboard
    // focus to the page inside it.
    gtk_window_present(GTK_WINDOW((*entry)->window));
    gtk_widget_grab_focus(GTK_WIDGET((*entry)->view));
    return {};
}

Result<void> GtkShell::set_window_title_impl(const std::string& label, const std::string& title) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    gtk_window_set_title(GTK_WINDOW((*entry)->window), title.c_str());
    return {};
}

Result<void> GtkShell::close_window_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    // The "destroy" signal runs during this call and frees the entry, so the pointer from find is
    // dead afterwards. No CloseRequested event is sent on this path, only Destroyed.
    gtk_widget_destroy((*entry)->window);
    return {};
}

Result<bool> GtkShell::is_fullscreen_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    return (*entry)->fullscreen;
}

Result<bool> GtkShell::is_maximized_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    return gtk_window_is_maximized(GTK_WINDOW((*entry)->window)) != 0;
}

Result<PhysicalPosition> GtkShell::outer_position_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
#ifdef GDK_WINDOWING_WAYLAND
    // Wayland does not tell programs where their windows are, so an error is returned rather than
    // a made-up position.
    if (GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) {
        return std::unexpected(std::string("window positions cannot be read on Wayland"));
    }
#endif
    const int scale = gtk_widget_get_scale_factor((*entry)->window);
    // The frame extents include the window manager's border and title bar. A window that is not
    // realized has no GdkWindow yet, so GTK's own idea of the position is used below.
    if (GdkWindow* gdk = gtk_widget_get_window((*entry)->window)) {
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gdk, &frame);
        return PhysicalPosition{frame.x * scale, frame.y * scale};
    }
    int x = 0;
    int y = 0;
    gtk_window_get_position(GTK_WINDOW((*entry)->window), &x, &y);
    return PhysicalPosition{x * scale, y * scale};
}

Result<PhysicalSize> GtkShell::outer_size_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    const int scale = gtk_widget_get_scale_factor((*entry)->window);
    int width = 0;
    int height = 0;
    // With a GdkWindow the size includes the frame; before that only the size without it is known.
    if (GdkWindow* gdk = gtk_widget_get_window((*entry)->window)) {
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gdk, &frame);
        width = frame.width;
        height = frame.height;
    } else {
        gtk_window_get_size(GTK_WINDOW((*entry)->window), &width, &height);
    }
    return PhysicalSize{static_cast<std::uint32_t>(width * scale),
                        static_cast<std::uint32_t>(height * scale)};
}

Result<double> GtkShell::scale_factor_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    return static_cast<double>(gtk_widget_get_scale_factor((*entry)->window));
}

Result<std::optional<Monitor>> GtkShell::current_monitor_impl(const std::string& label) {
    auto entry = find(label);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    GdkWindow* gdk = gtk_widget_get_window((*entry)->window);
    // A window that is not realized is on no monitor yet; that is an empty answer, not an error.
    if (gdk == nullptr) {
        return std::nullopt;
    }
    GdkDisplay* display = gdk_window_get_display(gdk);
    return monitor_of(display, gdk_display_get_monitor_at_window(display, gdk));
}

// Monitors.

std::optional<Monitor> monitor_of(GdkDisplay* display, GdkMonitor* monitor) {
    if (monitor == nullptr) {
        return std::nullopt;
    }
    Monitor result;
    // A GdkMonitor does not know its index, so it is searched for among the display's monitors.
    // The index name, such as "Monitor 1", stays only if there is no model name; two monitors of
    // one model get the same name.
    const int count = gdk_display_get_n_monitors(display);
    for (int index = 0; index < count; ++index) {
        if (gdk_display_get_monitor(display, index) == monitor) {
            result.name = fmt::format("Monitor {}", index);
        }
    }
    if (const char* model = gdk_monitor_get_model(monitor); model != nullptr && *model != '\0') {
        result.name = model;
    }
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    // Each monitor is converted with its own scale factor: an area 1920 wide at scale 2 is
    // reported as 3840.
    result.position = {area.x * scale, area.y * scale};
    result.size = {static_cast<std::uint32_t>(area.width * scale),
                   static_cast<std::uint32_t>(area.height * scale)};
    result.scale_factor = scale;
    return result;
}

Result<std::optional<Monitor>> GtkShell::monitor_from_point_impl(double x, double y) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return std::unexpected(std::string("no display"));
    }
    // The display answers the nearest monitor, so containment is checked here.
    auto found = monitor_of(display, gdk_display_get_monitor_at_point(display, static_cast<int>(x),
                                                                      static_cast<int>(y)));
    if (!found) {
        return std::nullopt;
    }
    const double left = found->position.x;
    const double top = found->position.y;
    // The right and bottom edges are outside. For a monitor at 0 with width 1920, x = 1919.5 is
    // inside and 1920 is not, so a point on a shared edge belongs to one monitor only.
    if (x < left || y < top || x >= left + found->size.width || y >= top + found->size.height) {
        return std::nullopt;
    }
    return found;
}

Result<std::optional<Monitor>> GtkShell::primary_monitor_impl() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return std::unexpected(std::string("no display"));
    }
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    // Some displays name no primary monitor, so the first one stands in. With no monitors at all
    // that is null too, and monitor_of turns it into an empty answer.
    if (primary == nullptr) {
        primary = gdk_display_get_monitor(display, 0);
    }
    return monitor_of(display, primary);
}

Result<std::vector<Monitor>> GtkShell::available_monitors_impl() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return std::unexpected(std::string("no display"));
    }
    std::vector<Monitor> monitors;
    const int count = gdk_display_get_n_monitors(display);
    for (int index = 0; index < count; ++index) {
        if (auto monitor = monitor_of(display, gdk_display_get_monitor(display, index))) {
            monitors.push_back(std::move(*monitor));
        }
    }
    return monitors;
}

// The builder.

Result<std::shared_ptr<Shell>> GtkShellBuilder::build(ShellContext context) {
    auto setup = take_setup();
    // Logging goes first so that it is in place for everything that follows, GTK's start included.
    if (setup.install_logging) {
        setup.install_logging();
    }
    if (!context.app_name.empty()) {
        // Set before GTK starts, because GDK derives the window class from the program name.
        g_set_prgname(context.app_name.c_str());
        g_set_application_name(context.app_name.c_str());
    }
    // Unlike gtk_init, this returns on failure instead of ending the process, so the caller gets
    // an error it can show.
    if (gtk_init_check(nullptr, nullptr) == FALSE) {
        const char* display = std::getenv("DISPLAY");
        return std::unexpected(fmt::format("Failed to initialize GTK: cannot open display '{}'",
                                           display != nullptr ? display : ""));
    }
    if (context.default_icon && context.default_icon->width > 0) {
        const auto& icon = *context.default_icon;
        // The pixels are copied, so the pixbuf does not depend on the context, which is moved away
        // below.
        GBytes* bytes = g_bytes_new(icon.pixels.data(), icon.pixels.size());
        // Four bytes per pixel, red, green, blue and alpha, with rows packed without padding: a 32
        // pixel wide icon has 128 bytes per row.
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(
            bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
            static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
        gtk_window_set_default_icon(pixbuf);
        // GTK and the pixbuf hold their own references, so the local ones are dropped here.
        g_object_unref(pixbuf);
        g_bytes_unref(bytes);
    }
    return std::make_shared<GtkShell>(std::move(setup), std::move(context));
}

}  // namespace nivra::shell
