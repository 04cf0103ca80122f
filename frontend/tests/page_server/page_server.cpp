// Serves the embedded front end on 127.0.0.1 for the browser tests, through the same pure
// serving function, table and policy as the window shell, so the pages run under their real
// content policy. Prints "port N" once it listens and serves until standard input closes.
// With --no-policy it drops the policy header: the control run of the policy tests.
#include <httplib.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "context/app_context.h"
#include "window_shell/assets/app_server.h"
#include "window_shell/assets/nonce.h"

int main(int argc, char** argv) {
    const bool with_policy = !(argc > 1 && std::string_view(argv[1]) == "--no-policy");
    const nivra::shell::assets::AssetTable table(nivra::context::frontend_assets());
    const auto policy = nivra::context::nivra_content_policy();

    httplib::Server server;
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        const auto answer = nivra::shell::assets::serve_app(table, policy, request.path,
                                                            nivra::shell::assets::random_nonce);
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            if (with_policy || name != "Content-Security-Policy") {
                response.set_header(name, value);
            }
        }
        response.set_content(reinterpret_cast<const char*>(answer.body.data()), answer.body.size(),
                             answer.content_type);
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) {
        std::cerr << "page_server: cannot listen on 127.0.0.1\n";
        return 1;
    }
    std::thread listener([&server] { server.listen_after_bind(); });
    std::cout << "port " << port << std::endl;
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    server.stop();
    listener.join();
    return 0;
}
