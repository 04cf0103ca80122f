/*
 * Makes a FakeShell's wait check report locks held across a wait for the main thread; without a
 * handler, each report is a non-fatal gtest failure and the test goes on.
 */
#include "testing/main_wait_check.h"

#include <gtest/gtest.h>

#include "shared/components/sync/held_locks.h"

namespace nivra::testing {

void check_main_waits(FakeShell& shell, MainWaitViolation on_violation) {
    if (!on_violation) {
        on_violation = [](const std::string& held) {
            ADD_FAILURE() << "waits for the main thread while holding: " << held;
        };
    }
    shell.set_wait_check([on_violation = std::move(on_violation)] {
        if (auto held = held_locks::held_across_main_wait(); !held.empty()) {
            on_violation(held);
        }
    });
}

}  // namespace nivra::testing
