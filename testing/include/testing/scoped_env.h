#pragma once

// Sets (or unsets) one environment variable for the life of the object and puts the old
// value back afterwards.

#include <optional>
#include <string>

namespace nivra::testing {

class ScopedEnv {
  public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace nivra::testing
