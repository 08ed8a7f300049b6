// Drawing cost of the demo scene in software: building a frame's draw list, a frame at rest
// (nothing changed, so nothing is drawn), and a full redraw with warm caches; also the first
// frame of a fresh renderer, which paints every sprite and text.
#include <benchmark/benchmark.h>

#include "app/demo/DemoScene.h"
#include "art/ArtLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/OffscreenRenderer.h"
#include "tests/support/TestServices.h"

namespace {

// Builds a demo scene headless and runs it for a second so layouts settle.
void BuildDemo(const char* scene) {
    engine::Engine::Reset();
    testsupport::TestServices::Install();
    engine::HeadlessRuntime::Install();
    art::ArtLibrary::RegisterAll();
    DemoScene::Register();
    engine::Application::targetFrameRate = 15;
    engine::SceneManager::LoadScene(scene);
    engine::ManualClock(15).Step(15);
}

void BM_BuildDrawList(benchmark::State& state) {
    BuildDemo(DemoScene::kHand);
    engine::OffscreenRenderer renderer(1280, 720);
    renderer.Draw(true);
    size_t commands = 0;
    for (auto _ : state)
        commands = renderer.BuildOnly();
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_FrameAtRest(benchmark::State& state) {
    BuildDemo(DemoScene::kHand);
    engine::OffscreenRenderer renderer(1280, 720);
    renderer.Draw(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Draw(false));
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_RedrawWarm(benchmark::State& state) {
    const char* scene = state.range(0) == 0 ? DemoScene::kHand : DemoScene::kDesigns;
    BuildDemo(scene);
    engine::OffscreenRenderer renderer(1280, 720);
    renderer.Draw(true);
    for (auto _ : state)
        renderer.Draw(true);
}
BENCHMARK(BM_RedrawWarm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameCold(benchmark::State& state) {
    BuildDemo(DemoScene::kHand);
    for (auto _ : state) {
        engine::OffscreenRenderer renderer(1280, 720);
        renderer.Draw(true);
    }
}
BENCHMARK(BM_FirstFrameCold)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
