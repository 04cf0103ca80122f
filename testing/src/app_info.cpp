/*
 * Fixed application data for tests, whose version suffix repeats the build number.
 */
#include "testing/app_info.h"

namespace nivra::testing {

AppInfo nivra_app() {
    AppInfo app;
    app.name = "Nivra";
    app.version = "1.0.0-89";
    app.build_number = "89";
    return app;
}

}  // namespace nivra::testing
