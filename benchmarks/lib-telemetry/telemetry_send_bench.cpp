#include <benchmark/benchmark.h>

#include "telemetry/telemetry_factory.h"
#include "testing/tls_server.h"

namespace {

using nivra::testing::SilentPort;
using nivra::testing::TlsServer;

nivra::AppInfo beta_app() {
    nivra::AppInfo app;
    app.name = "Nivra";
    app.version = "1.0.0-89";
    app.profile = "beta";
    app.build_number = "89";
    return app;
}

// What the caller of `send` pays: building the body and handing the POST to the telemetry
// thread, never the network. Goal: median at most 20 µs, with the endpoint up and with it
// unreachable. The iterations are fixed, as every send queues a real POST on the one
// telemetry thread, which works through them after the run.
void send_events(benchmark::State& state, const std::string& url) {
    const auto manager = nivra::telemetry::telemetry_factory::create(
        beta_app(), url, 15, 0, nullptr, false, TlsServer::ca_file());
    const nivra::telemetry::TelemetryEvent event{"app", "daily-ping", {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->send(event));
    }
}

void BM_TelemetrySendEndpointUp(benchmark::State& state) {
    const nivra::testing::ClearedProxy no_proxy;
    TlsServer server;
    server.routes().Post("/api/nivra/telemetry",
                         [](const httplib::Request&, httplib::Response&) {});
    server.start();
    send_events(state, server.url("/api/nivra/telemetry"));
}
BENCHMARK(BM_TelemetrySendEndpointUp)
    ->Iterations(500)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

void BM_TelemetrySendEndpointUnreachable(benchmark::State& state) {
    const nivra::testing::ClearedProxy no_proxy;
    const SilentPort refusing(SilentPort::Mode::refuses);
    send_events(state, refusing.url("/api/nivra/telemetry"));
}
BENCHMARK(BM_TelemetrySendEndpointUnreachable)
    ->Iterations(500)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
