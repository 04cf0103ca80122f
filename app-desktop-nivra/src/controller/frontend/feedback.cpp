/*
 * Shows the feedback window, described here as a small window of fixed size that stays on top and
 * out of the taskbar. Both entry points end in the same call, and the description is built anew
 * each time.
 */
#include "app_desktop_nivra/controller/frontend/feedback.h"

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"
#include "shared_shell/utils/window_utils.h"

namespace nivra::controller::frontend::feedback {

namespace {

shared_shell::WindowSpec feedback_window() {
    return shared_shell::WindowSpec{
        .label = "entry_feedback",
        .title = "Nivra Feedback",
        .url = "page/entry_feedback.html",
        .width = 560.0,
        .height = 288.0,
        .init_script = std::nullopt,
        .center = false,
        .always_on_top = true,
        .resizable = false,
        .skip_taskbar = true,
    };
}

}  // namespace

void show_feedback_with_ref(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter("feedback", "show_feedback_with_ref");
    shared_shell::window_utils::show_or_build_window(app, feedback_window());
    timer.stop();
    trace_log::exit("feedback", "show_feedback_with_ref", timer);
}

// Goes through show_feedback_with_ref, so one call leaves two nested pairs of trace lines, with
// this function's pair on the outside.
void show_feedback(const shell::AppHandle& app) {
    auto timer = Timer::start();
    trace_log::enter("feedback", "show_feedback");
    show_feedback_with_ref(app);
    timer.stop();
    trace_log::exit("feedback", "show_feedback", timer);
}

}  // namespace nivra::controller::frontend::feedback
