#include "app_desktop_nivra/controller/frontend/import_markdown.h"

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/window_utils.h"

namespace nivra::controller::frontend::import_markdown {

namespace {

shared_shell::WindowSpec import_window() {
    return shared_shell::WindowSpec{
        .label = "entry_import_content",
        .title = "Import from AI",
        .url = "page/entry_import_markdown.html",
        .width = 560.0,
        .height = 288.0,
        .init_script = std::nullopt,
        .center = false,
        .always_on_top = true,
        .resizable = true,
        .skip_taskbar = true,
    };
}

}  // namespace

void show_import_markdown(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter("import_markdown", "show_import_markdown");
    shared_shell::window_utils::show_or_build_window(app, import_window());
    timer.stop();
    trace_log::exit("import_markdown", "show_import_markdown", timer);
}

}  // namespace nivra::controller::frontend::import_markdown
