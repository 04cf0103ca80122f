// The web side of the shell: the web context with its two schemes, each window's web view
// with its content manager, the "nivra" message handler, events to pages, the navigation
// guard and drops.
#include <fmt/format.h>

#include <cstring>

#include "drop_paths.h"
#include "gtk_shell.h"
#include "shared/components/logging/logging.h"
#include "shared/utils/urls.h"
#include "window_shell/app_scheme.h"
#include "window_shell/asset_scheme.h"
#include "window_shell/json_text.h"

namespace nivra::shell {

namespace {

constexpr std::string_view bridge_target = "window_shell::bridge";
// The signal name in make_view repeats this word as its detail, so the two must change together.
constexpr const char* handler_name = "nivra";

// Runs before the init script in the top frame of every page.
constexpr const char* shell_script =
    "Object.defineProperty(window, '__NIVRA_SHELL__', {value: Object.freeze({platform: "
    "'linux', assetBase: 'asset://localhost/'}), writable: false, configurable: false});";

constexpr const char* uri_list_target = "text/uri-list";

void finish(WebKitURISchemeRequest* request, const SchemeResponse& response) {
    // Copies the body, because WebKit may read the stream after this function has returned and the
    // response is gone.
    GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* answer =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
    webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
    if (!response.content_type.empty()) {
        webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
    }
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) {
        // Appending keeps repeated header names as separate entries, where a replace would lose
        // all but the last.
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    // Takes ownership of the headers, which is why they are not released below with the other
    // objects.
    webkit_uri_scheme_response_set_http_headers(answer, headers);
    webkit_uri_scheme_request_finish_with_response(request, answer);
    g_object_unref(answer);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void on_app_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto& context = static_cast<GtkShell*>(data)->context();
    const char* path = webkit_uri_scheme_request_get_path(request);
    SchemeResponse response;
    if (context.serve_app) {
        // The handler takes the path decoded; WebKit hands it over as the URL has it.
        response = context.serve_app(urls::decode(path != nullptr ? path : ""));
    } else {
        response.status = 404;
    }
    finish(request, response);
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    // Unlike the app handler, this one gets the path just as WebKit gives it, still
    // percent-encoded.
    finish(request, serve_asset(path != nullptr ? path : ""));
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                           WebKitScriptMessageReply* reply, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    entry.shell->on_message(entry, value, reply);
    // Tells WebKit that the reply is taken care of. It may come long after this return, through
    // the reference on_message takes.
    return TRUE;
}

// Returning FALSE leaves the decision to WebKit, which then goes ahead; TRUE means it has been
// made here. Response decisions are left alone, and only navigations and new windows are judged.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string target = uri != nullptr ? uri : "";
    // The type is tested as well as the origin, so a new window is refused even for an application
    // page.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_origin(target)) {
        return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    // The navigation is already refused at this point. Only a link the user clicked may go on to
    // the system, and only if hand-off is switched on and the link is of a fitting kind; a script
    // that sets the location gets nothing opened.
    if (entry.shell->link_hand_off() &&
        webkit_navigation_action_get_navigation_type(action) ==
            WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
        is_hand_off_link(target)) {
        entry.shell->hand_off_link(target);
    }
    return TRUE;
}

// A null view makes WebKit drop the request, so window.open yields no window.
GtkWidget* refuse_new_view(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
}

gboolean refuse_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                             gpointer) {
    // TRUE keeps WebKit from showing its own menu.
    return TRUE;
}

// Drops: the shell consumes every drag over the view, so WebKit never navigates to a file.

void drop_event(GtkWindowEntry& entry, DragDropType type, std::vector<std::string> paths,
                std::optional<LogicalPosition> position) {
    entry.shell->on_window_event(
        WindowEvent{entry.label, DragDrop{type, std::move(paths), position}});
}

LogicalPosition position_in(GtkWindowEntry& entry, gint x, gint y) {
    // GTK counts in widget coordinates, which take no account of page zoom, so the zoom level has
    // to go along.
    return drop_position(x, y, webkit_web_view_get_zoom_level(entry.view));
}

// Runs once when the loop is next idle. If a drop followed the leave, on_drag_drop has set
// drop_pending by then, or the data handler has already cleared drag_entered, and no leave is
// reported.
gboolean emit_leave(gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    // Cleared first, as the source ends with this call and on_drag_leave must be able to queue a
    // new one.
    entry.leave_source = 0;
    if (entry.drag_entered && !entry.drop_pending) {
        entry.drag_entered = false;
        drop_event(entry, DragDropType::leave, {}, std::nullopt);
    }
    return G_SOURCE_REMOVE;
}

// The first motion of a drag only asks for the URI list; the enter event waits for on_drag_data,
// because it carries the paths. Later motions are reported as over, with a position and no paths.
gboolean on_drag_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                        gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    if (!entry.drag_entered) {
        entry.drag_entered = true;
        // Clears what an earlier drop may have left behind, or the data asked for here would be
        // taken for a drop.
        entry.drop_pending = false;
        gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(uri_list_target), time);
        return TRUE;
    }
    drop_event(entry, DragDropType::over, {}, position_in(entry, x, y));
    return TRUE;
}

void on_drag_leave(GtkWidget*, GdkDragContext*, guint, gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    // Keeps the web view's own handler for this signal from running after this one.
    g_signal_stop_emission_by_name(entry.view, "drag-leave");
    // GTK sends a leave before every drop; only a leave without a drop follows is reported.
    if (entry.leave_source == 0) {
        // The callback gets a raw pointer to the entry. The stored id allows the source to be
        // removed before the entry goes away.
        entry.leave_source = g_idle_add(emit_leave, &entry);
    }
}

gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time,
                      gpointer data) {
    auto& entry = *static_cast<GtkWindowEntry*>(data);
    // Set before the data is requested, since on_drag_data has only this flag to tell a drop from
    // an enter.
    entry.drop_pending = true;
    gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(uri_list_target), time);
    return TRUE;
}

// Receives the answer to both requests, the one from the first motion and the one from the drop. A
// drag thus gives enter, then over for further motions, then drop or leave.
void on_drag_data(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* data,
                  guint, guint time, gpointer user) {
    auto& entry = *static_cast<GtkWindowEntry*>(user);
    const guchar* bytes = gtk_selection_data_get_data(data);
    const gint length = gtk_selection_data_get_length(data);
    const std::string list =
        bytes != nullptr && length > 0
            ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length))
            : std::string();
    auto paths = dropped_paths(list);
    if (entry.drop_pending) {
        entry.drop_pending = false;
        // Ends the drag here, so the idle leave stays silent and the next motion starts with a new
        // enter.
        entry.drag_entered = false;
        drop_event(entry, DragDropType::drop, std::move(paths), position_in(entry, x, y));
        // Only a drop is finished, not the request made on entering. The FALSE tells the source
        // not to delete its data, as this was a copy.
        gtk_drag_finish(context, TRUE, FALSE, time);
    } else {
        drop_event(entry, DragDropType::enter, std::move(paths), position_in(entry, x, y));
    }
    g_signal_stop_emission_by_name(entry.view, "drag-data-received");
}

}  // namespace

// Must run before make_view, which hands this context to each view. The context is ephemeral, so
// it keeps no website data on disk. The app handler gets the shell as a raw pointer, so the shell
// has to outlive its requests.
void GtkShell::setup_web_context() {
    web_context_ = webkit_web_context_new_ephemeral();
    // The scheme names are string views with no promised end mark, so each is copied into a string
    // for the C call.
    webkit_web_context_register_uri_scheme(web_context_, std::string(app_scheme).c_str(),
                                           on_app_request, this, nullptr);
    webkit_web_context_register_uri_scheme(web_context_, std::string(asset_scheme).c_str(),
                                           on_asset_request, this, nullptr);
    auto* security = webkit_web_context_get_security_manager(web_context_);
    for (const auto scheme : {app_scheme, asset_scheme}) {
        const std::string name(scheme);
        // Makes pages on the scheme a secure context; without it window.isSecureContext would be
        // false for the application's pages.
        webkit_security_manager_register_uri_scheme_as_secure(security, name.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, name.c_str());
    }
}

// Prepares the content manager in full before the view exists, so the first page already finds the
// scripts and the message handler. Each callback gets the address of the entry, which therefore
// must not move or die while the view lives.
WebKitWebView* GtkShell::make_view(GtkWindowEntry& entry, const WindowOptions& options) {
    entry.content = webkit_user_content_manager_new();
    const auto add_script = [&](const char* source) {
        // The two null lists put no limit on the addresses, so the script runs on any page loaded
        // in the top frame, but not in inner frames.
        WebKitUserScript* script =
            webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(entry.content, script);
        // The manager holds its own reference to the script.
        webkit_user_script_unref(script);
    };
    add_script(shell_script);
    if (options.init_script) {
        add_script(options.init_script->c_str());
    }
    webkit_user_content_manager_register_script_message_handler_with_reply(entry.content,
                                                                           handler_name, nullptr);
    g_signal_connect(entry.content, "script-message-with-reply-received::nivra",
                     G_CALLBACK(on_script_message), &entry);

    // Both properties can be set only at construction, hence g_object_new with names and not a
    // later setter.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
                                              "user-content-manager", entry.content, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings,
                                                                setup().console_to_stdout);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);

    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &entry);
    g_signal_connect(view, "create", G_CALLBACK(refuse_new_view), &entry);
    g_signal_connect(view, "context-menu", G_CALLBACK(refuse_context_menu), &entry);
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), &entry);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_drag_leave), &entry);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), &entry);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_drag_data), &entry);
    // The new widget still has a floating reference, which the container it is put into takes
    // over.
    return view;
}

// Reads the message as {"command": ..., "args": ...} and passes it on with an answer object that
// can be used later and from another thread. The references taken here keep the reply and its
// script context alive until that answer is sent.
void GtkShell::on_message(GtkWindowEntry& entry, JSCValue* value, WebKitScriptMessageReply* reply) {
    webkit_script_message_reply_ref(reply);
    JSCContext* context = jsc_value_get_context(value);
    g_object_ref(context);
    // Weak, so that an unanswered command does not keep the shell alive.
    std::weak_ptr<Shell> weak = weak_from_this();
    auto sink = [this, weak, reply, context](std::string envelope) {
        // The strong pointer keeps the shell in being while post_or_run is called on it.
        const auto shell = weak.lock();
        if (!shell) {
            return;
        }
        // A worker may give the answer, as the "later" command in the tests does, but the script
        // and reply objects belong to the main thread, so the work is moved there.
        post_or_run([reply, context, envelope = std::move(envelope)] {
            JSCValue* answer = jsc_value_new_from_json(context, envelope.c_str());
            webkit_script_message_reply_return_value(reply, answer);
            g_object_unref(answer);
            // Gives back the two references taken at the top of on_message, so this must run no
            // more than once for each message.
            webkit_script_message_reply_unref(reply);
            g_object_unref(context);
        });
    };

    gchar* text = jsc_value_to_json(value, 0);
    // A value without a JSON form, such as undefined, gives null and is read as empty text.
    // Anything but an object leaves the command empty and the arguments as {}, and still goes on
    // to be answered.
    const auto message = parse_json(text != nullptr ? text : "");
    g_free(text);
    std::string command;
    nlohmann::json arguments = nlohmann::json::object();
    if (message && message->is_object()) {
        if (const auto found = message->find("command");
            found != message->end() && found->is_string()) {
            command = found->get<std::string>();
        }
        if (const auto found = message->find("args"); found != message->end()) {
            arguments = *found;
        }
    }
    // Made before the origin check, so that a refusal reaches the page the same way as any other
    // answer.
    InvokeReply answer(command, entry.label, std::move(sink));
    // Only pages of the application's own origin are heard.
    const char* uri = webkit_web_view_get_uri(entry.view);
    if (uri == nullptr || !is_app_origin(uri)) {
        logging::warn(bridge_target, "message from {} off the app origin refused", entry.label);
        answer.reject(fmt::format("Command {} not allowed by ACL", command));
        return;
    }
    receive_message(entry.label, command, arguments, std::move(answer));
}

void GtkShell::dispatch_to_page_impl(const std::string& label, const std::string& event,
                                     const std::string& payload_json) {
    const auto found = windows_.find(label);
    // The window may have closed since the event was sent; the event is then dropped without an
    // error.
    if (found == windows_.end()) {
        return;
    }
    // The name is encoded as a JSON string, which is also a valid script literal, while the
    // payload goes in unchanged and must already be JSON. The event "ping" with {"n":1} ends in
    // the call window.__nivraDispatch("ping", {"n":1}). The test in front makes it a no-op on a
    // page that has no such function.
    const auto script = fmt::format("window.__nivraDispatch && window.__nivraDispatch({}, {});",
                                    to_json_text(event), payload_json);
    // No callback is given, so the script's result and any error it throws are not reported back.
    webkit_web_view_evaluate_javascript(found->second->view, script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

void GtkShell::hand_off_link(const std::string& uri) {
    // A failure is only logged, because the click was already refused and no page call waits for a
    // result.
    if (auto opened = open_url(uri); !opened) {
        logging::error(bridge_target, "Could not open link '{}': {}", uri, opened.error());
    }
}

}  // namespace nivra::shell
