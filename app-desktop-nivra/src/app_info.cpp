/*
 * Builds the AppInfo record from fixed values and derives the display title, such as "Nivra
 * (Beta)", from its name alone.
 */
#include "app_desktop_nivra/app_info.h"

namespace nivra::lib {

AppInfo create_app_info() {
    return AppInfo{
        .name = "Nivra",
        .version = "1.0.0-89",
        .profile = "beta",
        .created = "2023-07-06",
        .build_date = "2026-08-09",
        .build_number = "89",
    };
}

std::string display_title(const AppInfo& info) {
    return info.name + " (Beta)";
}

}  // namespace nivra::lib
