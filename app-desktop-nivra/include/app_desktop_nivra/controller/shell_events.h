#pragma once

// The window shell's run events: an exit and an exit request each write "session.yaml".

#include <string_view>

#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "window_shell/types.h"

namespace nivra::controller::shell_events {

inline constexpr std::string_view log_target = "app_desktop_nivra_lib::controller::shell_events";

void on_run(const app::WrappedAppArc& app,
            const document_window::WrappedDocumentWindowManager& manager,
            const shell::RunEvent& event);

// The manager's session record, read without its lock, into "session.yaml".
void save_session(const app::WrappedAppArc& app,
                  const document_window::WrappedDocumentWindowManager& manager);

}  // namespace nivra::controller::shell_events
