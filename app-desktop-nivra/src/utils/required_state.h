#pragma once

// A shared state that the set-up always registers. Its absence is a broken wiring, not a
// condition to report to the user: the dispatcher answers the call with its internal error.

#include <memory>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "window_shell/app_handle.h"

namespace nivra::utils {

template <typename T>
std::shared_ptr<T> required_state(const shell::AppHandle& app, std::string_view name) {
    auto state = app.state<T>();
    if (!state) {
        throw std::logic_error(fmt::format("the shared {} is not registered", name));
    }
    return state;
}

}  // namespace nivra::utils
