/*
 * Owns two thread pools, and shutdown waits for the work of both.
 */
#include "window_shell/runtime.h"

namespace nivra::shell {

std::size_t Runtime::default_workers() {
    // hardware_concurrency may return 0 when the count is unknown, so four is the floor.
    return std::max<std::size_t>(4, std::thread::hardware_concurrency());
}

Runtime::Runtime(MainLoop& loop, std::size_t workers, std::size_t blocking)
    : loop_(loop),
      workers_(std::make_unique<asio::thread_pool>(workers)),
      blocking_(std::make_unique<asio::thread_pool>(blocking)) {}

Runtime::~Runtime() {
    shutdown();
}

void Runtime::shutdown() {
    workers_->join();
    blocking_->join();
}

}  // namespace nivra::shell
