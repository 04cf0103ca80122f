// The measured side of the start-up benchmark: the window shell with a one-line fixture
// page whose script reports through the bridge; the line is printed when that report
// arrives, so the time covers the page's round trip as well as its load.
#include <cstdio>
#include <string>

#include "window_shell/app_handle.h"
#include "window_shell/gtk_shell.h"

namespace {

using namespace nivra::shell;

SchemeResponse serve(std::string_view path) {
    SchemeResponse response;
    std::string body;
    if (path == "/loaded.js") {
        response.content_type = "text/javascript";
        body = "window.webkit.messageHandlers.nivra.postMessage({command: 'loaded', args: {}});";
    } else {
        response.content_type = "text/html";
        body = "<!doctype html><p>peer</p><script type=\"module\" src=\"/loaded.js\"></script>";
        response.headers.emplace_back("Content-Security-Policy", "default-src 'self'");
    }
    response.body.assign(body.begin(), body.end());
    return response;
}

}  // namespace

int main() {
    GtkShellBuilder builder;
    std::shared_ptr<Shell> shell;
    builder.invoke_handler([&shell](Invocation& invocation) {
        invocation.reply().resolve("null");
        std::puts("page loaded");
        std::fflush(stdout);
        shell->exit(0);
        return true;
    });
    builder.setup([](const AppHandle& app) {
        WindowOptions options;
        options.label = "main";
        options.url = "main";
        options.title = "peer";
        (void)app.shell().build_window(options);
        (void)app.shell().show_window("main");
    });
    ShellContext context;
    context.app_name = "Nivra";
    context.serve_app = serve;
    auto built = builder.build(std::move(context));
    if (!built) {
        std::fprintf(stderr, "%s\n", built.error().c_str());
        return 1;
    }
    shell = *built;
    const int code = shell->run({});
    shell.reset();
    return code;
}
