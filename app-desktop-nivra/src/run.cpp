#include "app_desktop_nivra/run.h"

#include <iostream>

#include "app_desktop_nivra/app_info.h"
#include "app_desktop_nivra/options.h"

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
    // The window shell and the rest of the start-up do not exist yet; the run ends here.
    return 0;
}

}  // namespace nivra::lib
