#pragma once

// Waiting for what another thread does, without saying how fast it must happen.

#include <chrono>
#include <functional>

namespace nivra::testing {

// Generous: the waits prove that something happens, never how fast.
inline constexpr auto deadline = std::chrono::seconds(20);

// Polls the condition until it holds or the deadline passes; returns its last value.
bool eventually(const std::function<bool()>& condition);

}  // namespace nivra::testing
