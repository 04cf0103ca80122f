#pragma once

// Labelled locks: a failure to take a mutex is logged under the caller's name, so the log
// says which operation found the lock poisoned.

#include <expected>
#include <string_view>

#include "shared/components/sync/poison_mutex.h"

namespace nivra::mutex {

inline constexpr std::string_view log_target = "nivra_document_manager::utils::mutex";

// The mutex was poisoned; both lines are logged already.
struct LockError {};

namespace detail {
void log_failure(std::string_view label, const PoisonError& error);
}

// Waits for the mutex. Not re-entrant. The label (by convention the calling function with a
// trailing "()") must outlive the guard.
template <typename T>
std::expected<typename PoisonMutex<T>::Guard, LockError> lock_with_label(PoisonMutex<T>& mutex,
                                                                         std::string_view label) {
    auto guard = mutex.lock(label);
    if (!guard) {
        detail::log_failure(label, guard.error());
        return std::unexpected(LockError{});
    }
    return std::move(*guard);
}

}  // namespace nivra::mutex
