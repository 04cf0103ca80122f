#pragma once

// Switches the process's local time zone by a POSIX TZ string for the life of the object,
// so no tzdata is needed.

#include <string>

#include "testing/scoped_env.h"

namespace nivra::testing {

class TimeZone {
  public:
    explicit TimeZone(std::string zone);
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    // Members go in reverse order: the old TZ comes back first, then it is applied.
    struct Apply {
        ~Apply();
    } apply_;
    ScopedEnv env_;
};

}  // namespace nivra::testing
