/*
 * Joins version and build number with a dot: "1.2" and "45" give "1.2.45".
 */
#include "shared/types/app_info.h"

namespace nivra {

std::string AppInfo::version_text() const {
    return version + "." + build_number;
}

}  // namespace nivra
