// Painting cost of the procedural art and the sound synthesis, at the sizes the game asks for.
#include <benchmark/benchmark.h>

#include "art/ArtLibrary.h"
#include "art/SoundSynth.h"
#include "engine/media/SliceGeometry.h"
#include "engine/media/SpriteRegistry.h"

namespace {

// Paints every index of one kind at 256 x 384; the time reported is per picture.
void BM_PaintKind(benchmark::State& state, const std::string& kind, int count) {
    art::ArtLibrary::RegisterAll();
    const auto& reg = engine::SpriteRegistry::Get();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg.Paint({kind, i, 0, 0}, 256, 384));
        i = (i + 1) % count;
    }
}

void BM_ComposeFace(benchmark::State& state) {
    art::ArtLibrary::RegisterAll();
    const auto& reg = engine::SpriteRegistry::Get();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg.Compose({"card_face_0", i, 88, 132}));
        i = (i + 1) % 52;
    }
}
BENCHMARK(BM_ComposeFace);

// Looking a freshly painted picture over for runs to cut (the renderer does it for every new
// picture): a window's background, which has none, and the score board's frame, which has.
void BM_FindSlices(benchmark::State& state, const std::string& kind, int index, int w, int h) {
    art::ArtLibrary::RegisterAll();
    engine::Picture picture = engine::SpriteRegistry::Get().Paint({kind, index, 0, 0}, w, h);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SliceGeometry::Find(picture));
}
BENCHMARK_CAPTURE(BM_FindSlices, background_1280x720, std::string("background"), 0, 1280, 720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSlices, background_2560x1440, std::string("background"), 3, 2560, 1440)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSlices, panel_1140x690, std::string("panel"), 1, 1140, 690)
    ->Unit(benchmark::kMillisecond);

void BM_SoundsMakeAll(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(art::SoundSynth::MakeAll());
}
BENCHMARK(BM_SoundsMakeAll)->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
    for (const auto& k : art::ArtLibrary::Kinds()) {
        if (k.composite)
            continue;
        benchmark::RegisterBenchmark(("BM_Paint/" + k.name).c_str(), BM_PaintKind, k.name, k.count)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
