#pragma once

// The program's start-up.

#include <expected>
#include <functional>
#include <memory>
#include <ostream>

#include "app_desktop_nivra/options.h"
#include "context/app_context.h"
#include "engine_app/configure/engine_factory.h"
#include "window_shell/shell_builder.h"

namespace nivra::lib {

inline constexpr int exit_invalid_argument = 2;
inline constexpr int exit_shell_failed = 1;
inline constexpr int exit_fatal = 101;

// What start-up builds its platform parts with; tests inject failures and fakes.
struct RunParts {
    std::function<std::unique_ptr<shell::ShellBuilder>()> shell_builder;
    // The generated configuration on its own 8 MiB thread; the exit code after its failure
    // was written to the stream.
    std::function<std::expected<context::AppContext, int>(std::ostream& err)> configuration;
    // Empty: the engine starts its own file monitor.
    EngineFactory::MonitorStart start_monitor;
};

// The GTK shell and the built-in configuration.
RunParts default_parts();

// The flags the environment switches on (NIVRA_DEBUG, NIVRA_TRACE); never off.
Options with_environment(Options options);

// The process's exit code: 2 for an argument that was not understood, 101 for a fatal error
// (no file monitor, no configuration, no documents or home folder), 1 when the window shell
// cannot be built, 0 after a run that only prints or after the event loop ended.
int run();
int run(const Options& options, const RunParts& parts, std::ostream& out, std::ostream& err);

}  // namespace nivra::lib
