// Costs of the computer player: one full re-organisation of a 6-card hand, and one whole bot turn
// (CPU time of the frames the turn spans; the waits between its steps cost nothing on the manual
// clock). With --soak N it plays N seeded rounds at the real table instead and checks that each
// ends with every card in one place.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "tests/game/bots/BotTableFixture.h"
#include "tests/game/bots/RoundDriver.h"
#include "tests/support/TestServices.h"

using namespace bottest;

namespace {

const engine::ManualClock kClock{15};

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One UpdateRequiredCards on a hand of 6 cards that holds a run candidate, a set candidate and
// loose cards (the hand right after a draw).
void BM_UpdateRequiredCards6(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Random::InitState(7);
    BotTable table(kClock);
    table.SeatTable(1);
    Bot* bot = table.bots[0];
    table.Deal(bot, {H(5), H(6), C(9), S(9), D(13), C(2)});
    for (auto _ : state) {
        bot->UpdateRequiredCards();
        // The groups it replaced are destroyed at the end of the frame, as in play.
        state.PauseTiming();
        kClock.Step();
        state.ResumeTiming();
    }
    state.counters["groups"] = static_cast<double>(bot->groupedCards.size());
    engine::Engine::Reset();
}
BENCHMARK(BM_UpdateRequiredCards6);

// One whole turn: the bot draws a card that fits nothing from the stock, re-organises, tries hits
// and discards. Timed: the CPU time of the frames from the turn's start to its end.
void BotTurn(benchmark::State& state, bool takeDiscard) {
    double frames = 0;
    for (auto _ : state) {
        engine::Engine::Reset();
        engine::Random::InitState(7);
        BotTable table(kClock);
        table.SeatTable(1, Enums::GameMode::NoKnock);
        Bot* bot = table.bots[0];
        table.Deal(bot, {H(4), H(5), C(9), S(12), D(13)});
        if (takeDiscard)
            table.WasteTop(H(6));
        else
            table.StockTop(C(3));
        const double start = CpuSeconds();
        engine::Coroutine turn = bot->StartCoroutine(bot->TurnHandler());
        int f = 0;
        while (turn.running() && f < 15 * 30) {
            kClock.Step();
            ++f;
        }
        state.SetIterationTime(CpuSeconds() - start);
        frames += f;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    engine::Engine::Reset();
}
void BM_BotTurnFromStock(benchmark::State& state) {
    BotTurn(state, false);
}
void BM_BotTurnTakeDiscardAndSpread(benchmark::State& state) {
    BotTurn(state, true);
}
BENCHMARK(BM_BotTurnFromStock)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BotTurnTakeDiscardAndSpread)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same table stepping one frame with nobody playing: what the engine costs per frame, to take
// away from the turn's figure (frames x this).
void BM_IdleTableFrame(benchmark::State& state) {
    engine::Engine::Reset();
    BotTable table(kClock);
    table.SeatTable(1);
    table.Deal(table.bots[0], {H(4), H(5), C(9), S(12), D(13)});
    kClock.Step();
    for (auto _ : state)
        kClock.Step();
    engine::Engine::Reset();
}
BENCHMARK(BM_IdleTableFrame);

int Soak(int rounds) {
    const auto dir = std::filesystem::temp_directory_path() / ("tonk-botsoak-" + std::to_string(::getpid()));
    std::string error;
    if (!engine::DataFolder::Init(dir, &error) ||
        !engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    engine::Engine::Reset();
    testsupport::TestServices::Install();
    engine::HeadlessRuntime::Install();
    RoundDriver driver(kClock);
    int ended = 0, failures = 0;
    long frames = 0, turns = 0;
    std::map<int, int> states;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        const uint64_t seed = 1000 + static_cast<uint64_t>(i);
        const int seats = i % 2 ? 3 : 2;
        const auto mode = (i / 2) % 2 ? Enums::GameMode::NoKnock : Enums::GameMode::Knock;
        RoundDriver::Result r = driver.Play(seats, mode, seed);
        ended += r.ended;
        frames += r.frames;
        turns += r.turns;
        ++states[static_cast<int>(r.state)];
        if (!r.error.empty()) {
            ++failures;
            std::printf("seed %llu (%d seats, mode %d): %s\n", static_cast<unsigned long long>(seed), seats,
                        static_cast<int>(mode), r.error.c_str());
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("rounds %d, ended %d, with errors %d; frames per round %.0f, turns per round %.1f; %.1f s\n",
                rounds, ended, failures, static_cast<double>(frames) / rounds,
                static_cast<double>(turns) / rounds, wall);
    std::printf("end states:");
    for (auto [s, count] : states)
        std::printf(" %d:%d", s, count);
    std::printf("  (2 Knock, 3 Tonk, 4 Auto Tonk, 5 Auto Knock)\n");
    engine::Engine::Reset();
    engine::HeadlessRuntime::Uninstall();
    engine::SettingsStore::Close();
    std::filesystem::remove_all(dir);
    return ended == rounds && failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--soak") == 0)
            return Soak(std::atoi(argv[i + 1]));
    engine::HeadlessRuntime::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::HeadlessRuntime::Uninstall();
    return 0;
}
