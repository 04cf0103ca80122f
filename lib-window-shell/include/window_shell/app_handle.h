// The copyable handle that commands and callbacks get: the shell, its shared state and its
// runtime.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "window_shell/shell.h"
#include "window_shell/webview_window.h"

namespace nivra::shell {

class AppHandle {
  public:
    explicit AppHandle(std::shared_ptr<Shell> shell) : shell_(std::move(shell)) {}

    Shell& shell() const { return *shell_; }
    Runtime& runtime() const { return shell_->runtime(); }

    // None when no object of that type is registered.
    template <typename T>
    std::shared_ptr<T> state() const {
        return shell_->state<T>();
    }
    template <typename T>
    void manage(std::shared_ptr<T> value) const {
        shell_->manage(std::move(value));
    }

    // The open window with that label, if any.
    std::optional<WebviewWindow> get_window(std::string_view label) const {
        if (!shell_->has_window(label)) {
            return std::nullopt;
        }
        return WebviewWindow(shell_, std::string(label));
    }

  private:
    std::shared_ptr<Shell> shell_;
};

inline AppHandle WebviewWindow::app_handle() const {
    return AppHandle(shell_);
}

}  // namespace nivra::shell
