/*
 * Runs the program from parsed options to exit code. run prints the requested information first,
 * then either ends or hands over to start, which builds the logging, the engine, the app
 * components and the shell in that order and runs the shell's event loop. Each stage needs the
 * results of the earlier ones, and a failed stage returns its own exit code without trying the
 * next. The shell builder, the configuration and the monitor come in through RunParts, so a caller
 * can replace them.
 */
#include "app_desktop_nivra/run.h"

#include <exception>
#include <iostream>

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/configure/app_factory.h"
#include "app_desktop_nivra/configure/shell_factory.h"
#include "app_desktop_nivra/controller/shell_events.h"
#include "app_desktop_nivra/controller/window_event.h"
#include "app_desktop_nivra/invoke_handler.h"
#include "context/build_on_thread.h"
#include "document_manager/utils/mutex.h"
#include "shared/components/logging/logging.h"
#include "shared_shell/component/log_builder.h"
#include "window_shell/app_handle.h"
#include "window_shell/gtk_shell.h"

namespace nivra::lib {

namespace {

constexpr std::string_view log_target = "app_desktop_nivra_lib";
constexpr std::string_view asset_base = "asset://localhost/";
// 10 * 1024 * 1024 is 10485760. This limit applies to the default log file, not to one named on
// the command line.
constexpr std::uint64_t max_log_file_size = 10ULL * 1024 * 1024;
constexpr std::size_t kept_log_files = 5;
constexpr const char* log_file_name = "Nivra";

shared_shell::LogOptions log_options(const Options& options) {
    shared_shell::LogOptions log;
    // Trace outranks debug: with both set the level is trace, and with neither it is warn.
    log.level = options.trace   ? logging::Level::trace
                : options.debug ? logging::Level::debug
                                : logging::Level::warn;
    log.console = options.log_console;
    // A file chosen by the user keeps the size and rotation defaults of LogOptions; the limits
    // above go with the app's own log file.
    if (options.log_file) {
        log.file = *options.log_file;
    } else {
        log.max_file_size = max_log_file_size;
        log.rotation = kept_log_files;
        log.file = log_file_name;
    }
    return log;
}

void add_start_metric(const SharedMetrics& metrics) {
    // Without a registry there is nothing to count. A lock that cannot be taken is passed over as
    // well, so metrics do not stop the start.
    if (!metrics) {
        return;
    }
    if (auto guard = mutex::lock_with_label(*metrics, "add_start_metric()")) {
        (*guard)->start("app.start");
    }
}

int start(const Options& options, const RunParts& parts, std::ostream& err) {
    logging::trace(log_target, "App starting...");
    auto log_plugin = shared_shell::log_builder::build(log_options(options));

    // The monitor is optional: create_with is used just when the parts supply one, and the other
    // arguments are the same on both paths.
    auto engine = parts.start_monitor
                      ? EngineFactory::create_with(options.debug, options.metrics, options.trace,
                                                   options.show_private, std::string(asset_base),
                                                   parts.start_monitor)
                      : EngineFactory::create(options.debug, options.metrics, options.trace,
                                              options.show_private, std::string(asset_base));
    if (!engine) {
        err << "Error creating the engine: " << engine.error().to_string() << '\n';
        return exit_fatal;
    }
    auto shared_engine = std::make_shared<EngineFactory>(std::move(*engine));
    add_start_metric(shared_engine->metrics_registry());

    auto components = std::make_shared<configure::AppComponents>(
        configure::app_factory::create_app_components(options, shared_engine));
    // The event callbacks below capture these by value, so they do not depend on the local
    // variables of this function.
    const auto app = components->app;
    const auto manager = components->manager;
    logging::trace(log_target, "Building shell...");

    auto builder = parts.shell_builder();
    builder->logging(std::move(log_plugin))
        .clipboard()
        .dialogs()
        .opener(true)
        .os_information()
        .updater()
        .invoke_handler(invoke_handler)
        .on_window_event(
            [app, manager](const shell::WebviewWindow& window, const shell::WindowEvent& event) {
                controller::window_events::on_window_event(app, manager, window, event);
            })
        .setup([components](const shell::AppHandle& handle) {
            configure::shell_factory::setup_shell(*components, handle);
        })
        .console_to_stdout(options.log_console);

    // The error here is already an exit code. The configuration step was given err to write its
    // messages to.
    auto context = parts.configuration(err);
    if (!context) {
        return context.error();
    }
    auto shell = builder->build(context->shell_context());
    logging::trace(log_target, "Shell build completed.");
    if (!shell) {
        logging::error(log_target, "Error building shell app: {}", shell.error());
        return exit_shell_failed;
    }
    const int code =
        (*shell)->run([app, manager](const shell::AppHandle&, const shell::RunEvent& event) {
            controller::shell_events::on_run(app, manager, event);
        });
    logging::trace(log_target, "App startup complete.");
    return code;
}

}  // namespace

// The environment can switch a flag on but not off: a false NIVRA_DEBUG leaves --debug in force.
// The change is made to a copy, so the caller's options stay as parsed.
Options with_environment(Options options) {
    if (env_flag("NIVRA_DEBUG", false)) {
        options.debug = true;
    }
    if (env_flag("NIVRA_TRACE", false)) {
        options.trace = true;
    }
    return options;
}

RunParts default_parts() {
    return RunParts{[] { return std::make_unique<shell::GtkShellBuilder>(); },
                    [](std::ostream& err) {
                        // A static local is built at the first call and lives until the program
                        // ends, so references to the table stay valid after this function returns.
                        static const shell::assets::AssetTable assets(context::frontend_assets());
                        return context::build_on_thread(assets, context::built_in_values(), err);
                    },
                    {}};
}

int run() {
    return run(parse_options(), default_parts(), std::cout, std::cerr);
}

int run(const Options& options, const RunParts& parts, std::ostream& out, std::ostream& err) {
    {
        // Printing comes before the environment is applied, so NIVRA_DEBUG alone does not print
        // the debug information.
        const auto info = create_app_info();
        print_usage(info, options, out);
    }
    if (options.invalid_argument) {
        return exit_invalid_argument;
    }
    // A document turns these into extras: "--version" ends here with 0, while "--version notes.md"
    // prints the version and then starts the app.
    if ((options.app_info || options.help || options.version) && options.documents.empty()) {
        return 0;
    }
    try {
        // An exception that leaves start becomes a message and the fatal exit code, the same code
        // as for an engine that could not be created.
        return start(with_environment(options), parts, err);
    } catch (const std::exception& error) {
        err << "Nivra stopped: " << error.what() << '\n';
        return exit_fatal;
    }
}

}  // namespace nivra::lib
