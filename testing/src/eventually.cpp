/*
 * Polls a condition every 10 milliseconds until it holds or the deadline passes, testing it at
 * least once.
 */
#include "testing/eventually.h"

#include <thread>

namespace nivra::testing {

bool eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace nivra::testing
