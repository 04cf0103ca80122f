// Goal (reported, never asserted): "open_url" goes from the invocation to its answer in a
// median of at most 50 µs, because the answer never waits for the opener; shown beside the
// dispatcher's async no-op round trip measured the same way in the same run. The opener is
// the fake shell's, which only records the request. Each benchmark reports the median and
// the 99th percentile of the single round trips as counters (in µs).

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app_desktop_nivra/invoke_handler.h"
#include "testing/fake_shell.h"

namespace {

using namespace nivra;
using Clock = std::chrono::steady_clock;

lib::CommandResult no_op(const lib::CommandCall&) {
    return std::string("null");
}

class RoundTrip {
  public:
    RoundTrip() {
        testing::FakeShellBuilder builder;
        builder.dialogs().opener(false).invoke_handler(lib::invoke_handler);
        shell_ = builder.build_fake(testing::allow_all_context());
    }
    ~RoundTrip() { shell_->runtime().shutdown(); }

    // One call from submit to answer.
    Clock::duration call(const std::string& name, const std::string& arguments,
                         const std::vector<lib::Command>& table) {
        std::promise<void> answered;
        auto answer = answered.get_future();
        const auto start = Clock::now();
        shell::Invocation invocation(
            name, arguments, "main",
            shell::InvokeReply(name, "main", [&answered](std::string) { answered.set_value(); }),
            shell_);
        lib::dispatch(invocation, table);
        answer.wait();
        return Clock::now() - start;
    }

    testing::FakeShell& shell() { return *shell_; }

  private:
    std::shared_ptr<testing::FakeShell> shell_;
};

void report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double fraction) {
        return micros[std::min(
            micros.size() - 1,
            static_cast<std::size_t>(fraction * static_cast<double>(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

void run(benchmark::State& state, const std::string& name, const std::string& arguments,
         const std::vector<lib::Command>& table) {
    RoundTrip trip;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto elapsed = trip.call(name, arguments, table);
        micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
        // The fake keeps every request and the openers' tasks pile up on the blocking pool;
        // both are drained now and then, off the clock.
        if (micros.size() % 1024 == 0) {
            state.PauseTiming();
            while (trip.shell().pump() > 0) {
            }
            trip.shell().clear_requests();
            state.ResumeTiming();
        }
    }
    report(state, micros);
}

void BM_OpenUrlInvokeToAnswer(benchmark::State& state) {
    run(state, "open_url", R"({"url":"https://example.org/a%26b"})", lib::command_table());
}
BENCHMARK(BM_OpenUrlInvokeToAnswer)->Unit(benchmark::kMicrosecond);

void BM_NoOpInvokeToAnswer(benchmark::State& state) {
    static const std::vector<lib::Command> table = {{"no_op", lib::Run::worker, {}, no_op}};
    run(state, "no_op", "{}", table);
}
BENCHMARK(BM_NoOpInvokeToAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
