/*
 * Runs the construction on a POSIX thread, because std::thread offers no way to set a stack size.
 * The caller blocks until the thread ends, which is why the work and its result can live on the
 * caller's stack. An exception is carried across as a pointer, turned into text, and finally into
 * an exit code.
 */
#include "context/build_on_thread.h"

#include <exception>
#include <optional>

#include <pthread.h>

namespace nivra::context {

namespace {

struct ThreadWork {
    const std::function<void()>* work;
    std::exception_ptr failure;
};

void* run_work(void* argument) {
    auto* state = static_cast<ThreadWork*>(argument);
    // The name has 15 characters, the most Linux accepts besides the terminating null.
    pthread_setname_np(pthread_self(), "generated shell");
    try {
        (*state->work)();
    } catch (...) {
        // An exception must not leave a thread's start function, as that would end the program, so
        // it is stored for the caller.
        state->failure = std::current_exception();
    }
    return nullptr;
}

std::string what_of(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

std::expected<void, std::string> run_on_context_thread(const std::function<void()>& work) {
    ThreadWork state{&work, nullptr};
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = pthread_attr_init(&attributes) == 0;
    if (started) {
        started = pthread_attr_setstacksize(&attributes, context_thread_stack_size) == 0 &&
                  pthread_create(&thread, &attributes, run_work, &state) == 0;
        // The attributes are needed only for the creation, and are released whether or not it
        // succeeded.
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        return std::unexpected("unable to create thread with 8MiB stack");
    }
    // The join comes before reading the failure: it ensures that the thread has finished writing
    // it.
    pthread_join(thread, nullptr);
    if (state.failure) {
        return std::unexpected("generated shell context failed during its creation: " +
                               what_of(state.failure));
    }
    return {};
}

std::expected<AppContext, int> build_on_thread(const shell::assets::AssetTable& assets,
                                               const ContextValues& values, std::ostream& err) {
    std::optional<AppContext> context;
    const auto done =
        run_on_context_thread([&] { context.emplace(build_context(assets, values)); });
    if (!done) {
        err << done.error() << '\n';
        return std::unexpected(exit_context_failed);
    }
    return *std::move(context);
}

}  // namespace nivra::context
