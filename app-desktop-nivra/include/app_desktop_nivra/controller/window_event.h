#pragma once

// The window shell's window events. They keep the placement of the last resized, moved or
// closing document window as the default of new windows, and write "session.yaml" when a
// document window is destroyed. They run on the main thread and never wait for the
// manager's lock: a holder of that lock may be waiting for the main thread to build a window.

#include <string_view>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "window_shell/types.h"
#include "window_shell/webview_window.h"

namespace nivra::controller::window_event {

inline constexpr std::string_view log_target = "app_desktop_nivra_lib::controller::window_event";

// The window's current placement becomes the manager's default; nothing is written.
void remember_window_placement(const shell::WebviewWindow& window,
                               const document_window::WrappedDocumentWindowManager& manager);

}  // namespace nivra::controller::window_event

namespace nivra::controller::window_events {

// Only windows whose label begins with "main" are acted on. A destroyed window's document
// leaves the registry in a worker task, under the manager's lock.
void on_window_event(const app::WrappedAppArc& app,
                     const document_window::WrappedDocumentWindowManager& manager,
                     const shell::WebviewWindow& window, const shell::WindowEvent& event);

}  // namespace nivra::controller::window_events
