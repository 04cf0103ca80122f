/*
 * Turns an event into a background POST. send builds the body on the caller's thread, packs it
 * with the URL and options into a task, and hands that to the starter given at construction. The
 * default starter queues it on a single event loop, created on first use and shared by the
 * process, so tasks run in the order they were queued.
 */
#include "telemetry/telemetry_manager_core.h"

#include <pthread.h>

#include <fmt/format.h>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "crypto/components/random/random_bytes.h"
#include "shared/components/logging/logging.h"
#include "telemetry/telemetry_service.h"

namespace nivra::telemetry::telemetry_manager_core {

namespace {

// One thread running an event loop that never runs out of work. It is made once and never
// shut down: POSTs still running when the program ends are abandoned, and libcurl is never
// cleaned up under them.
class Runtime {
  public:
    // Relies on the members' declaration order: the thread enters run() at once, so the context
    // and its guard must exist first. Without the guard, run() would return as soon as the queue
    // was empty and later tasks would never run.
    Runtime() : guard_(asio::make_work_guard(context_)), thread_([this] { context_.run(); }) {
        pthread_setname_np(thread_.native_handle(), "telemetry");
    }

    void post(Task task) { asio::post(context_, std::move(task)); }

  private:
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::thread thread_;
};

Runtime* create_runtime() {
    try {
        return new Runtime();  // leaked on purpose, see Runtime
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

bool start_task(Task task) {
    static std::once_flag once;
    static Runtime* runtime = nullptr;
    // create_runtime turns a failure into null instead of throwing, so call_once counts as done
    // and creation is not retried; every later call then returns false.
    std::call_once(once, [] { runtime = create_runtime(); });
    if (runtime == nullptr) {
        return false;
    }
    runtime->post(std::move(task));
    return true;
}

std::string new_session_id() {
    const auto millis =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    const std::string random = random::bytes(10);
    unsigned char bytes[16];
    for (int i = 0; i < 6; ++i) {
        // Most significant byte first: i = 0 shifts by 40 and i = 5 by 0. This keeps the low 48
        // bits and makes ids of different milliseconds sort by time.
        bytes[i] = static_cast<unsigned char>(millis >> (8 * (5 - i)));
    }
    for (int i = 0; i < 10; ++i) {
        bytes[6 + i] = static_cast<unsigned char>(random[i]);
    }
    // Only the marker bits are overwritten, the rest stays random: 0x5C becomes 0x7C here and
    // would become 0x9C in byte 8.
    bytes[6] = static_cast<unsigned char>(0x70 | (bytes[6] & 0x0F));  // version 7
    bytes[8] = static_cast<unsigned char>(0x80 | (bytes[8] & 0x3F));  // variant 10
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        fmt::format_to(std::back_inserter(text), "{:02x}", bytes[i]);
    }
    return text;
}

}  // namespace nivra::telemetry::telemetry_manager_core

namespace nivra::telemetry {

TelemetryManagerCore::TelemetryManagerCore(AppInfo app, SystemInfo system, std::string endpoint,
                                           std::chrono::milliseconds timeout,
                                           std::optional<std::string> ca_file,
                                           telemetry_manager_core::TaskStarter start_task)
    : app_(std::move(app)),
      system_(std::move(system)),
      endpoint_(std::move(endpoint)),
      timeout_(timeout),
      ca_file_(std::move(ca_file)),
      session_id_(telemetry_manager_core::new_session_id()),
      start_task_(start_task) {}

std::expected<void, TelemetryError> TelemetryManagerCore::send(const TelemetryEvent& event) const {
    // Captures copies only, because the task may run after the event, and even this client, is
    // gone.
    auto task = [url = endpoint_,
                 body = TelemetryRequest::from(app_, system_, session_id_, event).to_json(),
                 options = https::ClientOptions{timeout_, 0, ca_file_}] {
        // Nobody waits for the outcome, so it goes nowhere.
        (void)telemetry_service::post_event(url, body, options);
    };
    if (!start_task_(std::move(task))) {
        logging::error(telemetry_manager_core::log_target, "Failed to create telemetry runtime.");
    }
    return {};
}

}  // namespace nivra::telemetry
