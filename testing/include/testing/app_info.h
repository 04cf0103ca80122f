#pragma once

// The application identity the tests of settings and ciphers derive their keys and paths from.

#include "shared/types/app_info.h"

namespace nivra::testing {

// "Nivra", version "1.0.0-89", build "89".
AppInfo nivra_app();

}  // namespace nivra::testing
