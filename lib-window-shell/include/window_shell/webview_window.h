// A copyable handle of one open window, by label. Its calls go through the shell; a window
// that has gone answers with an error text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "window_shell/shell.h"

namespace nivra::shell {

// Pairs a shared shell pointer with a window label and forwards the window operations to the shell
// under that label, so the handle keeps no window state of its own. Copies share one shell and
// keep it alive. The constructor does not check that the label names an open window; a caller
// learns that from the Result of a later call. The shell pointer must not be null, since the calls
// use it unchecked.
class WebviewWindow {
  public:
    WebviewWindow(std::shared_ptr<Shell> shell, std::string label)
        : shell_(std::move(shell)), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    AppHandle app_handle() const;

    Result<void> show() const { return shell_->show_window(label_); }
    Result<void> set_focus() const { return shell_->focus_window(label_); }
    Result<void> set_title(const std::string& title) const {
        return shell_->set_window_title(label_, title);
    }
    Result<void> close() const { return shell_->close_window(label_); }
    Result<bool> is_fullscreen() const { return shell_->is_fullscreen(label_); }
    Result<bool> is_maximized() const { return shell_->is_maximized(label_); }
    Result<PhysicalPosition> outer_position() const { return shell_->outer_position(label_); }
    Result<PhysicalSize> outer_size() const { return shell_->outer_size(label_); }
    Result<double> scale_factor() const { return shell_->scale_factor(label_); }
    Result<std::optional<Monitor>> current_monitor() const {
        return shell_->current_monitor(label_);
    }
    Result<void> emit(const std::string& event, const nlohmann::json& payload) const {
        return shell_->emit_to(label_, event, payload);
    }
    // Takes the list by value and moves it on, so a caller done with its entries can move them in.
    Result<void> popup_menu(std::vector<MenuEntry> entries) const {
        return shell_->popup_menu(label_, std::move(entries));
    }

  private:
    std::shared_ptr<Shell> shell_;
    std::string label_;
};

}  // namespace nivra::shell
