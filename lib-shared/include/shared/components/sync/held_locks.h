#pragma once

// How many locks of each kind the calling thread holds. The window shell's main thread builds
// every window, so a thread that waits for it while holding a lock that the main thread's own
// callbacks take can deadlock the program; only the document-window manager's lock and the
// orchestrator's mutex may be held across such a wait. The lock types count their guards here
// so that a check before each such wait can name the offending kind.

#include <cstddef>
#include <string>
#include <utility>

namespace nivra::held_locks {

enum class Kind {
    // Not counted.
    untracked,
    // May be held while waiting for the main thread.
    window_manager,
    orchestrator,
    // Never held while waiting for the main thread.
    documents,
    document,
    app,
    session_record,
};

// "documents", "document", …
const char* name(Kind kind) noexcept;

// The calling thread's count of held locks of the kind.
std::size_t count(Kind kind) noexcept;

// The kinds that must not be held across a wait for the main thread and that the calling
// thread holds, joined by ", "; empty when there are none.
std::string held_across_main_wait();

// Counts one held lock of its kind on the thread that made it, until it goes. A moved-from
// hold counts nothing.
class Hold {
  public:
    explicit Hold(Kind kind) noexcept;
    ~Hold();
    Hold(Hold&& other) noexcept : kind_(std::exchange(other.kind_, Kind::untracked)) {}
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    Kind kind_;
};

}  // namespace nivra::held_locks
