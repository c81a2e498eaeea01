// What the HTTP service costs the main thread. In the window a frame's pump must stay cheap while
// requests are out: 32 requests held by a server that does not answer yet, pumped once a frame.
// Headless, a request to a loopback server is answered in the frame after it was sent: the cost
// of one such frame, round trip included. And the peak memory of fetching a 100 MB answer with
// the default 1 MiB body cap (the request fails at the cap; the process's peak resident size is
// reported before and after).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"
#include "tools/devserver/DevRoutes.hpp"
#include "tools/devserver/LoopbackServer.hpp"

namespace {
double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_PumpWhileRequestsAreOut(benchmark::State& state) {
    LoopbackServer server;
    DevRoutes::addHostile(server);
    HttpService http(HttpService::Delivery::AsFinished);
    std::vector<std::shared_ptr<HttpRequest>> out;
    for (int i = 0; i < 32; ++i)
        out.push_back(http.send({HttpRequest::Method::Get, server.url("/hostile/never"), {}, {}}));
    for (auto _ : state) http.pump();
    state.counters["pending"] = static_cast<double>(http.pendingCount());
}
BENCHMARK(BM_PumpWhileRequestsAreOut)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithALoopbackRequest(benchmark::State& state) {
    LoopbackServer server;
    DevRoutes::addVersionDocument(server, "9.9.9");
    HttpService http(HttpService::Delivery::NextFrame);
    Engine engine;
    http.attach(engine);
    engine.scenes().add("Empty", [](Scene&) {});
    engine.loadSceneNow("Empty");
    for (auto _ : state) {
        auto request = http.send({HttpRequest::Method::Get, server.url("/version.txt"), {}, {}});
        engine.runFrame(Time::fixedDeltaTime);
        if (!request->isDone() || request->response().body != "9.9.9")
            state.SkipWithError("no answer in the frame");
    }
}
BENCHMARK(BM_HeadlessFrameWithALoopbackRequest)->Unit(benchmark::kMicrosecond);

void BM_HundredMegabyteAnswerAgainstTheDefaultCap(benchmark::State& state) {
    LoopbackServer server;
    DevRoutes::addHostile(server);
    HttpService http(HttpService::Delivery::NextFrame);
    const double before = peakResidentMiB();
    for (auto _ : state) {
        auto request = http.send({HttpRequest::Method::Get, server.url("/hostile/huge-chunked"), {}, {}},
                                 HttpLimits::from(Settings()));
        http.pump();
        if (!request->response().failed()) state.SkipWithError("a 100 MB answer got past the cap");
    }
    state.counters["peakMiBBefore"] = before;
    state.counters["peakMiBAfter"] = peakResidentMiB();
}
BENCHMARK(BM_HundredMegabyteAnswerAgainstTheDefaultCap)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
