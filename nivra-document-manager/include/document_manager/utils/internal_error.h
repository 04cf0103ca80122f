#pragma once

// A broken invariant of the engine that the caller cannot repair: a lock that another thread
// poisoned. Thrown, never returned; it ends the current operation.

#include <stdexcept>
#include <string>

namespace nivra {

class InternalError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The text the user sees for any internal failure.
inline constexpr const char* internal_error_text = "An internal error occured.";

}  // namespace nivra
