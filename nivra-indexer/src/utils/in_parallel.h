#pragma once

// Work split into independent tasks, one thread each.

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace nivra {

// Runs `task(0)` to `task(count - 1)`, each on a thread of its own, and returns once all have
// ended; a lone task runs on the calling thread. A task's exception is rethrown only after
// every task has ended, the lowest task's first, so that no thread outlives what it uses.
template <typename Task>
void in_parallel(std::size_t count, const Task& task) {
    if (count == 1) {
        task(0);
        return;
    }
    std::vector<std::exception_ptr> failures(count);
    {
        std::vector<std::jthread> workers;
        workers.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            workers.emplace_back([&task, &failures, i] {
                try {
                    task(i);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            });
        }
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace nivra
