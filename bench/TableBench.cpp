// One whole round at the table scene with two test seats that draw and discard at once, headless on
// the manual clock at 15 frames per second of game time: the cost of a round and of one of its frames.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/store/SettingsStore.h"
#include "game/scenes/GameScene.h"
#include "game/settings/CoinBalance.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/support/TestSeat.h"
#include "tests/support/TestServices.h"

namespace {

void BM_RoundWithTwoTestSeats(benchmark::State& state) {
    engine::Debug::SetEnabled(false);
    engine::SettingsStore::Close();  // an in-memory store: the round's writes cost no disk time
    engine::HeadlessRuntime::Install();
    engine::SceneManager::Register(GameScene::kName, [] {
        GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
    });
    engine::ManualClock clock(15);
    int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Reset();
        testsupport::TestServices::Install();
        engine::Random::InitState(42);  // the same deal every round
        CoinBalance::Set(10000);
        Dealer::noOfPlayer = 2;
        int boards = 0;
        auto sub = BoardManager::onShowScoreBoard.Subscribe([&boards] { ++boards; });
        engine::SceneManager::LoadScene(GameScene::kName);
        int roundFrames = 0;
        while (boards == 0 && roundFrames < 15 * 600) {
            clock.Step();
            ++roundFrames;
        }
        if (boards == 0)
            state.SkipWithError("the round did not end");
        frames += roundFrames;
    }
    state.counters["frames_per_round"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    // Inverted rate: CPU seconds per frame.
    state.counters["cpu_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
    engine::HeadlessRuntime::Uninstall();
}
BENCHMARK(BM_RoundWithTwoTestSeats)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
