// Goal (reported, never asserted): the page's "version" command answers through WebKitGTK
// and the dispatcher with a median of at most 1 ms and a 99th percentile of at most 5 ms.
// After 200 warm-up calls the page times 100 batches of 20 sequential calls (median per
// call) and 2,000 single calls (99th percentile), and reports the figures.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app_desktop_nivra/invoke_handler.h"
#include "window_shell/gtk_shell.h"
#include "window_shell/json_text.h"

namespace {

using namespace nivra::shell;

// The script is a module because it awaits at top level. A rejected call throws there and ends the
// script before "report", so main then waits out its deadline. Both figures are picked by index
// from sorted values: of 100 batches the median is entry 50, the upper of the two middle ones, and
// of 2,000 single calls the 99th percentile is entry 1980.
constexpr const char* page = R"(<!doctype html><html><head><meta charset="utf-8"></head><body>
<script type="module">
const call = (command, args = {}) => window.webkit.messageHandlers.nivra
  .postMessage({ command, args })
  .then((envelope) => (envelope.ok ? envelope.value : Promise.reject(envelope.value)));
for (let i = 0; i < 200; i++) await call('version');
// The page's clock is coarse, so the median comes from batches of 20 calls.
const batches = [];
for (let i = 0; i < 100; i++) {
  const start = performance.now();
  for (let j = 0; j < 20; j++) await call('version');
  batches.push((performance.now() - start) / 20);
}
const times = [];
for (let i = 0; i < 2000; i++) {
  const start = performance.now();
  await call('version');
  times.push(performance.now() - start);
}
const sorted = (values) => values.sort((a, b) => a - b);
await call('report', {
  median: sorted(batches)[batches.length >> 1],
  p99: sorted(times)[Math.floor(times.length * 0.99)],
});
</script></body></html>)";

// Empty until the page reports; main's loop runs on that condition.
std::optional<nlohmann::json> figures;

// Answers "report" here and passes every other name to the program's own handler, so the timed
// "version" calls take the dispatcher's normal path.
bool command(Invocation& invocation) {
    if (invocation.name() == "report") {
        figures = parse_json(invocation.arguments());
        invocation.reply().resolve("null");
        return true;
    }
    return nivra::lib::invoke_handler(invocation);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        // The relaunch below adds an argument, so a second start still without a display stops
        // here instead of launching itself again without end.
        if (argc > 1) {
            std::cerr << "no display\n";
            return 1;
        }
        execl(NIVRA_E2E_RUN, NIVRA_E2E_RUN, argv[0], "under-display", nullptr);
        // Reached only when execl fails, since on success it replaces this process.
        return 1;
    }
    GtkShellBuilder builder;
    builder.invoke_handler(command);
    ShellContext context;
    context.app_name = "Nivra";
    // The requested path is ignored: every request gets the same page.
    context.serve_app = [](std::string_view) {
        SchemeResponse response;
        response.content_type = "text/html";
        const std::string text = page;
        response.body.assign(text.begin(), text.end());
        return response;
    };
    context.is_allowed = [](std::string_view, std::string_view) { return true; };
    auto built = builder.build(std::move(context));
    if (!built) {
        std::cerr << built.error() << "\n";
        return 1;
    }
    auto& shell = **built;
    WindowOptions options;
    options.label = "main";
    options.url = "index.html";
    options.title = "bench";
    if (!shell.build_window(options) || !shell.show_window("main")) {
        return 1;
    }
    // A steady clock keeps the limit at 60 s even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!figures && std::chrono::steady_clock::now() < deadline) {
        shell.iterate();
    }
    shell.runtime().shutdown();
    if (!figures) {
        std::cerr << "the page reported nothing within 60 s\n";
        return 1;
    }
    // Missing a goal does not change the exit code; only a failed set-up or an absent report
    // returns 1.
    std::cout << "version through WebKitGTK: median " << figures->at("median").get<double>()
              << " ms (goal at most 1 ms), p99 " << figures->at("p99").get<double>()
              << " ms (goal at most 5 ms)\n";
    return 0;
}
