/*
 * Counts, per thread, the locks of each kind it holds, and lists those of the forbidden kinds as
 * text. A Hold adds one when built and takes one off when destroyed, so it must end on the thread
 * that made it.
 */
#include "shared/components/sync/held_locks.h"

#include <array>

namespace nivra::held_locks {

namespace {

constexpr std::array forbidden = {Kind::documents, Kind::document, Kind::app, Kind::session_record};
// Needs session_record to stay the highest value in Kind, as counts is indexed by the kind.
constexpr std::size_t kinds = static_cast<std::size_t>(Kind::session_record) + 1;

thread_local std::array<std::size_t, kinds> counts{};

}  // namespace

const char* name(Kind kind) noexcept {
    switch (kind) {
        case Kind::untracked:
            return "untracked";
        case Kind::window_manager:
            return "window_manager";
        case Kind::orchestrator:
            return "orchestrator";
        case Kind::documents:
            return "documents";
        case Kind::document:
            return "document";
        case Kind::app:
            return "app";
        case Kind::session_record:
            return "session_record";
    }
    return "unknown";
}

std::size_t count(Kind kind) noexcept {
    return counts[static_cast<std::size_t>(kind)];
}

// Empty when no forbidden kind is held. Each kind appears once, in the order of forbidden: two
// document holds and one app hold give "document, app".
std::string held_across_main_wait() {
    std::string held;
    for (const Kind kind : forbidden) {
        if (count(kind) > 0) {
            if (!held.empty()) {
                held += ", ";
            }
            held += name(kind);
        }
    }
    return held;
}

Hold::Hold(Kind kind) noexcept : kind_(kind) {
    if (kind_ != Kind::untracked) {
        ++counts[static_cast<std::size_t>(kind_)];
    }
}

Hold::~Hold() {
    if (kind_ != Kind::untracked) {
        --counts[static_cast<std::size_t>(kind_)];
    }
}

}  // namespace nivra::held_locks
