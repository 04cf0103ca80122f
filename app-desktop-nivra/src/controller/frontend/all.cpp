/*
 * Shows the about window and builds the script that hands it the program's name, version, profile
 * and build data. show_about passes a fresh window description on each call, so the script is put
 * together again even if the window already exists.
 */
#include "app_desktop_nivra/controller/frontend/all.h"

#include <fmt/format.h>

#include "app_desktop_nivra/app_info.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/window_utils.h"

namespace nivra::controller::frontend::all {

namespace {

shared_shell::WindowSpec about_window() {
    return shared_shell::WindowSpec{
        .label = "about",
        .title = "Nivra",
        .url = "page/about.html",
        .width = 400.0,
        .height = 296.0,
        .init_script = about_script(),
        .center = false,
        .always_on_top = std::nullopt,
        .resizable = false,
        .skip_taskbar = std::nullopt,
    };
}

}  // namespace

// Each value becomes a string constant of the script, the build number included. A version of
// 1.2.0 gives the line const APP_VERSION = '1.2.0 Beta'; the word Beta comes from the format and
// is not part of the version.
std::string about_script() {
    const auto info = lib::create_app_info();
    return fmt::format(
        "\n        const APP_NAME = '{}';"
        "\n        const APP_VERSION = '{} Beta';"
        "\n        const APP_PROFILE = '{}';"
        "\n        const APP_BUILD_NUMBER = '{}';"
        "\n        const APP_BUILD_DATE = '{}';",
        lib::display_title(info), info.version, info.profile, info.build_number, info.build_date);
}

void show_about(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter("all", "show_about");
    shared_shell::window_utils::show_or_build_window(app, about_window());
    timer.stop();
    trace_log::exit("all", "show_about", timer);
}

}  // namespace nivra::controller::frontend::all
