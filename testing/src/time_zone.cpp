/*
 * Sets TZ and calls tzset, so that the C library rereads it.
 */
#include "testing/time_zone.h"

#include <ctime>
#include <utility>

namespace nivra::testing {

TimeZone::TimeZone(std::string zone) : env_("TZ", std::move(zone)) {
    ::tzset();
}

TimeZone::Apply::~Apply() {
    ::tzset();
}

}  // namespace nivra::testing
