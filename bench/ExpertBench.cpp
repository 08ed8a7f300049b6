// The expert policy's decision time. Each benchmark is one whole decision on the heaviest table of its
// kind: the draw (every unseen card tried as the stock's card), the play after the draw (every lay and
// discard, and the knock's sampling) and the knock before the draw, at a three-seat table early in a
// round, when the most cards are unseen. The "worst_us" counter is the slowest single decision in CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "game/bots/ExpertPolicy.h"
#include "tests/support/CardNames.h"

using testsupport::C;
using testsupport::D;
using testsupport::H;
using testsupport::S;

namespace {

// Early in a three-seat round: 5 cards each, one discard, 36 cards in the stock. The hand and the
// top make many melds to weigh (runs and sets sharing cards).
TableView Heavy(std::vector<CardValue> hand) {
    TableView v;
    v.mode = Enums::GameMode::Knock;
    v.playerId = 3;
    v.players = 3;
    v.hand = std::move(hand);
    v.discards = {S(5)};
    v.spreads.resize(3);
    v.spreads[0].push_back({Enums::Meld::Run, {C(9), C(10), C(11)}});
    v.others = {{1, 5, {}}, {2, 5, {}}};
    v.stockCount = 36;
    return v;
}

// The thread's own CPU time, so that a slice given to another program does not count.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <class F>
void Timed(benchmark::State& state, F decide) {
    double worst = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMicros();
        decide();
        worst = std::max(worst, ThreadCpuMicros() - start);
    }
    state.counters["worst_us"] = worst;
}

void BM_ExpertDraw(benchmark::State& state) {
    const ExpertPolicy policy;
    const TableView v = Heavy({H(4), H(5), H(6), C(5), D(5)});
    Timed(state, [&] { benchmark::DoNotOptimize(policy.ChooseDraw(v)); });
}
BENCHMARK(BM_ExpertDraw)->Unit(benchmark::kMicrosecond);

void BM_ExpertPlay(benchmark::State& state) {
    const ExpertPolicy policy;
    const TableView v = Heavy({H(4), H(5), H(6), H(7), C(5), D(5)});
    Timed(state, [&] { benchmark::DoNotOptimize(policy.ChoosePlay(v, false)); });
}
BENCHMARK(BM_ExpertPlay)->Unit(benchmark::kMicrosecond);

void BM_ExpertKnock(benchmark::State& state) {
    const ExpertPolicy policy;
    const TableView v = Heavy({C(1), D(2), H(3), S(4), C(6)});
    Timed(state, [&] { benchmark::DoNotOptimize(policy.KnockBeforeDraw(v)); });
}
BENCHMARK(BM_ExpertKnock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
