#include "app_desktop_nivra/run.h"

#include <iostream>

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/options.h"
#include "context/build_on_thread.h"

namespace nivra::lib {

namespace {
constexpr int exit_invalid_argument = 2;
}

int run() {
    const auto options = parse_options();
    {
        const auto info = create_app_info();
        print_usage(info, options, std::cout);
    }
    if (options.invalid_argument) {
        return exit_invalid_argument;
    }
    if ((options.app_info || options.help || options.version) && options.documents.empty()) {
        return 0;
    }
    const shell::assets::AssetTable assets(context::frontend_assets());
    const auto app_context =
        context::build_on_thread(assets, context::built_in_values(), std::cerr);
    if (!app_context) {
        return app_context.error();
    }
    // The window shell and the rest of the start-up do not exist yet; the run ends here.
    return 0;
}

}  // namespace nivra::lib
