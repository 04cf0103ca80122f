// Collects a shell's facilities, in the order they are added, and its handlers; the
// platform's builder makes the shell from them and the application context.
#pragma once

#include <memory>
#include <utility>

#include "window_shell/shell.h"
#include "window_shell/shell_context.h"

namespace nivra::shell {

class ShellBuilder {
  public:
    virtual ~ShellBuilder() = default;

    // The logging plugin: anything with install(), run first by build().
    template <typename Plugin>
    ShellBuilder& logging(Plugin plugin) {
        auto shared = std::make_shared<Plugin>(std::move(plugin));
        setup_.install_logging = [shared] { shared->install(); };
        return add(Facility::logging);
    }
    ShellBuilder& clipboard() { return add(Facility::clipboard); }
    ShellBuilder& dialogs() { return add(Facility::dialogs); }
    // With the link hand-off, a page's cancelled click on a web link goes to the opener.
    ShellBuilder& opener(bool link_hand_off) {
        setup_.link_hand_off = link_hand_off;
        return add(Facility::opener);
    }
    ShellBuilder& os_information() { return add(Facility::os_information); }
    // An empty slot until updates are built.
    ShellBuilder& updater() { return add(Facility::updater); }
    ShellBuilder& invoke_handler(InvokeHandler handler) {
        setup_.on_invoke = std::move(handler);
        return *this;
    }
    ShellBuilder& on_window_event(WindowEventHandler handler) {
        setup_.on_window_event = std::move(handler);
        return *this;
    }
    ShellBuilder& setup(SetupHandler handler) {
        setup_.on_setup = std::move(handler);
        return *this;
    }
    // Writes the pages' console messages to standard output.
    ShellBuilder& console_to_stdout(bool on) {
        setup_.console_to_stdout = on;
        return *this;
    }

    // Installs the logging plugin, then starts the platform; an error text when it cannot
    // (no display).
    virtual Result<std::shared_ptr<Shell>> build(ShellContext context) = 0;

  protected:
    ShellSetup take_setup() { return std::move(setup_); }

  private:
    ShellBuilder& add(Facility facility) {
        setup_.facilities.push_back(facility);
        return *this;
    }

    ShellSetup setup_;
};

}  // namespace nivra::shell
