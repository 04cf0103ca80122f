#pragma once

// Catches a thread that waits for the fake shell's main thread while it holds a lock that the
// main thread's own callbacks may take (the store's, a document's, the App's, the session
// record's): in the program such a wait can deadlock.

#include <functional>
#include <string>

#include "testing/fake_shell.h"

namespace nivra::testing {

// Called with the held kinds ("documents, app") on the waiting thread.
using MainWaitViolation = std::function<void(const std::string& held)>;

// Installs the check with the shell's `set_wait_check`; by default a violation fails the
// running test.
void check_main_waits(FakeShell& shell, MainWaitViolation on_violation = {});

}  // namespace nivra::testing
