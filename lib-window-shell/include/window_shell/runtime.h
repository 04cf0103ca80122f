// The async runtime of the shell: a worker pool for command tasks and a blocking pool for
// tasks that wait on the user or the network, so that open dialogs never starve commands.
// Blocking on a future from the main thread keeps the shell's main loop turning, so that
// the awaited task may itself wait for the main thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace nivra::shell {

// How the runtime reaches the shell's main thread.
class MainLoop {
  public:
    virtual ~MainLoop() = default;
    virtual bool is_main_thread() const = 0;
    // Runs pending main-thread work; waits a short, bounded time for some when there is none.
    virtual void iterate() = 0;
    // Ends a waiting iterate() early; the next one returns at once when nothing waits.
    virtual void wake() = 0;
};

class Runtime {
  public:
    static constexpr std::size_t blocking_threads = 8;
    // max(4, cores)
    static std::size_t default_workers();

    explicit Runtime(MainLoop& loop, std::size_t workers = default_workers(),
                     std::size_t blocking = blocking_threads);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs the function on a worker thread.
    template <typename F>
    auto spawn(F function) -> std::future<std::invoke_result_t<F>> {
        return submit(*workers_, std::move(function));
    }

    // Runs the function on a thread of the blocking pool (dialogs, network waits).
    template <typename F>
    auto spawn_blocking(F function) -> std::future<std::invoke_result_t<F>> {
        return submit(*blocking_, std::move(function));
    }

    // Waits for the future. On the main thread the shell's loop keeps running meanwhile.
    template <typename T>
    T block_on(std::future<T> future) {
        if (loop_.is_main_thread()) {
            while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                loop_.iterate();
            }
        }
        return future.get();
    }

    // Lets the pools finish their tasks and joins their threads; later spawns are dropped.
    void shutdown();

  private:
    template <typename F>
    auto submit(asio::thread_pool& pool, F function) -> std::future<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(function));
        auto future = task->get_future();
        asio::post(pool, [task, &loop = loop_] {
            (*task)();
            loop.wake();
        });
        return future;
    }

    MainLoop& loop_;
    std::unique_ptr<asio::thread_pool> workers_;
    std::unique_ptr<asio::thread_pool> blocking_;
};

}  // namespace nivra::shell
