// The GTK 3 and WebKitGTK 4.1 window shell. Only this builder is public: everything that
// touches GTK or WebKit stays in this folder's src/.
#pragma once

#include <memory>

#include "window_shell/shell_builder.h"

namespace nivra::shell {

class GtkShellBuilder final : public ShellBuilder {
  public:
    // Installs the logging plugin, then initialises GTK on the calling thread, which becomes
    // the shell's main thread. Fails with a text when there is no display.
    Result<std::shared_ptr<Shell>> build(ShellContext context) override;
};

}  // namespace nivra::shell
