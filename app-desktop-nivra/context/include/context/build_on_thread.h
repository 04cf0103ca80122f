// Building the context on a thread of its own with an 8 MiB stack, as start-up does: the
// construction is one long routine, and the main thread's stack size is not the program's to
// choose.
#pragma once

#include <expected>
#include <functional>
#include <ostream>
#include <string>

#include "context/app_context.h"

namespace nivra::context {

inline constexpr std::size_t context_thread_stack_size = 8 * 1024 * 1024;
inline constexpr int exit_context_failed = 101;

// Runs `work` on a thread named "generated shell" with an 8 MiB stack and waits for it. The
// error is the text to report: the thread could not be started, or `work` threw.
std::expected<void, std::string> run_on_context_thread(const std::function<void()>& work);

// The context, or exit code 101 after the failure's text has been written to `err`.
std::expected<AppContext, int> build_on_thread(const shell::assets::AssetTable& assets,
                                               const ContextValues& values, std::ostream& err);

}  // namespace nivra::context
