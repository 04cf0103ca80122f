/*
 * Passes a URL unchanged to the open module between an entry and an exit trace line, and gives its
 * caller no result to check.
 */
#include "app_desktop_nivra/controller/frontend/all.h"

#include "app_desktop_nivra/modules/open/open.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::controller::frontend::all {

void open_url(const shell::AppHandle& app, const std::string& url) {
    auto timer = Timer::start();
    trace_log::enter("all", "open_url");
    open::open_url(app, url);
    timer.stop();
    trace_log::exit("all", "open_url", timer);
}

}  // namespace nivra::controller::frontend::all
