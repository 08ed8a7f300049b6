// The cost of a turning wheel's drafts in software, per frame: the disc (opaque inside a soft rim,
// clear round it) turned by the nearest pixel, painted clear round it for blending, or composed
// straight over what lies under it. Sizes: the wheel at 1280 x 720 and at 2560 x 1440.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/sdl/TurnedPicture.h"

namespace {

using engine::TurnedPicture;

std::vector<uint32_t> Disc(int side) {
    std::vector<uint32_t> px(static_cast<size_t>(side) * side);
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const int alpha = std::clamp(static_cast<int>((r - d) * 128), 0, 255);
            px[static_cast<size_t>(y) * side + x] =
                static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(x * 255 / side) << 16 | 0x4080u;
        }
    return px;
}

// The reach of Disc(side): the farthest corner of a painted pixel.
float Reach(int side) {
    return side / 2.0f + 1;
}

void BM_PaintDraft(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<uint32_t> disc = Disc(side);
    const TurnedPicture::Source source{disc.data(), side, 0, 0, side, side};
    TurnedPicture::Quad quad{0.3f, 0.6f,       static_cast<float>(side), static_cast<float>(side), 0, false,
                             true, Reach(side)};
    const TurnedPicture whole = TurnedPicture::Bounds({0, 0, quad.w, quad.h, 45});
    std::vector<uint32_t> out(static_cast<size_t>(whole.width) * whole.height);
    float angle = 0;
    for (auto _ : state) {
        quad.angle = angle += 7.3f;
        benchmark::DoNotOptimize(TurnedPicture::PaintDraft(source, quad, out.data(), whole.width));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_PaintDraft)->Arg(480)->Arg(960)->Unit(benchmark::kMicrosecond);

void BM_ComposeDraft(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<uint32_t> disc = Disc(side);
    const TurnedPicture::Source source{disc.data(), side, 0, 0, side, side};
    TurnedPicture::Quad quad{0.3f, 0.6f,       static_cast<float>(side), static_cast<float>(side), 0, false,
                             true, Reach(side)};
    // What lies under the square round the circle, at every turn.
    const int square = side + 8;
    std::vector<uint32_t> under(static_cast<size_t>(square) * square, 0xff203040u);
    float angle = 0;
    for (auto _ : state) {
        quad.angle = angle += 7.3f;
        const TurnedPicture::Area area = TurnedPicture::DraftArea(quad, side, side);
        TurnedPicture::ComposeDraft(source, quad, area, under.data(), square);
        benchmark::DoNotOptimize(under.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ComposeDraft)->Arg(480)->Arg(960)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
