#pragma once

// A FakeShell with every facility, the given invoke handler and an allow-list that admits
// shell operations only to windows whose label begins with "main".

#include <memory>

#include "testing/fake_shell.h"

namespace nivra::shell {

inline WindowOptions window_named(std::string label) {
    WindowOptions options;
    options.label = std::move(label);
    return options;
}

inline std::shared_ptr<testing::FakeShell> make_test_shell(InvokeHandler handler = {},
                                                           SetupHandler setup = {}) {
    testing::FakeShellBuilder builder;
    builder.clipboard().dialogs().opener(false).os_information().updater();
    builder.invoke_handler(std::move(handler));
    builder.setup(std::move(setup));
    ShellContext context;
    context.app_name = "Nivra";
    context.is_allowed = [](std::string_view label, std::string_view) {
        return label.starts_with("main");
    };
    return builder.build_fake(std::move(context));
}

}  // namespace nivra::shell
