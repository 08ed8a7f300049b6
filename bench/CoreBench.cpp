// Costs of the engine core's frame: resuming waiting routines and updating a tree of objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Completer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

class Waiter : public engine::Component {
  public:
    long resumes = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            ++resumes;
        }
    }
};

class Asker : public engine::Component {
  public:
    long answers = 0;
    engine::Routine Ask(engine::Pending<int> answer) {
        engine::Result<int> r = co_await answer;
        answers += r.valueOr(0);
    }
};

class Ticker : public engine::Component {
  public:
    long ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

// One frame in which 1000 routines each wait one frame and are resumed.
void BM_Resume1000Routines(benchmark::State& state) {
    engine::Engine::Reset();
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i)
        owner->StartCoroutine(owner->Loop());
    for (auto _ : state)
        engine::Engine::Frame(1.0 / 15);
    // items_per_second inverted gives the cost of one resumed routine.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
    engine::Engine::Reset();
}
BENCHMARK(BM_Resume1000Routines);

// One frame in which 1000 routines wait on operations that have not completed: the cost that
// outstanding requests add to every frame.
void BM_Frame1000WaitingOperations(benchmark::State& state) {
    engine::Engine::Reset();
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Asker>();
    std::vector<engine::Completer<int>> ops(1000);
    for (auto& op : ops)
        owner->StartCoroutine(owner->Ask(op.pending()));
    for (auto _ : state)
        engine::Engine::Frame(1.0 / 15);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
    engine::Engine::Reset();
}
BENCHMARK(BM_Frame1000WaitingOperations);

// One whole frame of a tree of 500 objects (25 parents of 19 children), each with an update.
void BM_Frame500Objects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int p = 0; p < 25; ++p) {
        auto* parent = engine::GameObject::Create("p");
        parent->AddComponent<Ticker>();
        for (int c = 0; c < 19; ++c)
            engine::GameObject::Create("c", parent)->AddComponent<Ticker>();
    }
    engine::Engine::Frame(1.0 / 15);
    for (auto _ : state)
        engine::Engine::Frame(1.0 / 15);
    engine::Engine::Reset();
}
BENCHMARK(BM_Frame500Objects);

}  // namespace

BENCHMARK_MAIN();
