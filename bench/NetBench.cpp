// What web requests in flight cost a frame: the same small scene (100 updated objects) framed with
// nothing waiting, with ten routines awaiting operations that are not web requests, and with ten
// routines awaiting requests to a loopback server that does not answer until the benchmark ends.
// The last two differ by what polling the transfers costs.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

class Ticker : public engine::Component {
  public:
    long ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

// Awaits one request, as the game's components do.
class Fetcher : public engine::Component {
  public:
    bool done = false;
    engine::Routine Fetch(engine::WebRequest request) {
        engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(std::move(request));
        done = true;
        benchmark::DoNotOptimize(r);
    }
};

void MakeScene() {
    engine::Engine::Reset();
    for (int i = 0; i < 100; ++i)
        engine::GameObject::Create("ticker")->AddComponent<Ticker>();
}

void BM_FrameNoRequests(benchmark::State& state) {
    MakeScene();
    for (auto _ : state)
        engine::Engine::Frame(1.0 / 15);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameNoRequests);

// Ten routines awaiting operations that are not web requests: what the waiting itself costs.
class Asker : public engine::Component {
  public:
    engine::Routine Ask(engine::Pending<int> answer) {
        engine::Result<int> r = co_await answer;
        benchmark::DoNotOptimize(r);
    }
};

void BM_FrameTenOperationsPending(benchmark::State& state) {
    MakeScene();
    std::vector<engine::Completer<int>> completers(10);
    for (auto& c : completers) {
        auto* a = engine::GameObject::Create("asker")->AddComponent<Asker>();
        a->StartCoroutine(a->Ask(c.pending()));
    }
    for (auto _ : state)
        engine::Engine::Frame(1.0 / 15);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameTenOperationsPending);

void BM_FrameTenRequestsPending(benchmark::State& state) {
    testsupport::LoopbackServer server;
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitAtGate(60000);
        res.set_content("late", "text/plain");
    });
    if (!server.Start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    MakeScene();
    std::vector<Fetcher*> fetchers;
    for (int i = 0; i < 10; ++i) {
        auto* f = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
        engine::WebRequest request = engine::WebRequest::Get(server.Url("/slow"));
        // The benchmark's frames run far faster than real time: no timeout may end them early.
        request.timeoutSeconds = 1e6;
        f->StartCoroutine(f->Fetch(request));
        fetchers.push_back(f);
    }
    // Let every connection be made before measuring.
    for (int i = 0; i < 50; ++i)
        engine::WebClient::WaitForActivity(5);
    for (auto _ : state)
        engine::Engine::Frame(1.0 / 15);
    state.counters["in_flight"] = static_cast<double>(engine::WebClient::inFlight());
    engine::Engine::Reset();
    server.OpenGate();
}
BENCHMARK(BM_FrameTenRequestsPending);

}  // namespace

BENCHMARK_MAIN();
