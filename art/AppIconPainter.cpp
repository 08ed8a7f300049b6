#include "art/AppIconPainter.h"

#include <algorithm>
#include <numbers>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"
#include "art/SuitShape.h"

namespace art {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// One card of the fan: a white rounded card turned about its centre, with a suit in its middle
// and a small one in its top-left corner.
void PaintCard(Canvas& canvas, Vec2 centre, float turn, int suit, uint32_t ink) {
    const Vec2 half{0.2f, 0.28f};
    Vec2 back = Vec2::Turn(-turn * kDegrees);
    auto local = [=](Vec2 p) { return (p - centre).turned(back); };
    Rect bounds{centre.x - 0.36f, centre.y - 0.36f, centre.x + 0.36f, centre.y + 0.36f};
    // A soft shadow below and to the right, then the card.
    canvas.Fill(
        bounds,
        [&](Vec2 p) {
            return Sdf::Box(local(p - Vec2{0.012f, 0.02f}), {0, 0}, half, 0.03f);
        },
        0x00000060u, 0.03f);
    canvas.Fill(
        bounds,
        [&](Vec2 p) {
            return Sdf::Box(local(p), {0, 0}, half, 0.03f);
        },
        0xfbfaf5ffu);
    canvas.Fill(
        bounds,
        [&](Vec2 p) {
            return Sdf::Outline(Sdf::Box(local(p), {0, 0}, half, 0.03f), 0.006f);
        },
        0x9a9a9aff);
    auto suitAt = [&](Vec2 p, Vec2 at, float size) {
        Vec2 q = (local(p) - at) / size + Vec2{0.5f, 0.5f};
        return SuitShape::Distance(suit, q) * size;
    };
    canvas.Fill(
        bounds,
        [&](Vec2 p) {
            return suitAt(p, {0, 0.02f}, 0.24f);
        },
        ink);
    canvas.Fill(
        bounds,
        [&](Vec2 p) {
            return suitAt(p, {-0.13f, -0.2f}, 0.08f);
        },
        ink);
}

}  // namespace

engine::Picture AppIconPainter::Paint(int pixelSize) {
    int size = std::clamp(pixelSize, 16, 1024);
    Canvas canvas(size, size, 1, 1);
    const Rect all = canvas.all();
    auto tile = [](Vec2 p) { return Sdf::Box(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.12f); };
    // Felt, lighter in the middle, inside a gold rim.
    canvas.FillWith(all, tile, [](Vec2 p) {
        float d = std::min(1.0f, (p - Vec2{0.5f, 0.45f}).length() * 1.6f);
        return ColorMath::Mix(0x3fa56aff, 0x1d6b40ff, d);
    });
    canvas.Fill(
        all, [&](Vec2 p) { return Sdf::Outline(tile(p), 0.03f); }, 0xd9b35bff);
    PaintCard(canvas, {0.4f, 0.52f}, -14, SuitShape::kHeart, 0xd32f3aff);
    PaintCard(canvas, {0.6f, 0.5f}, 12, SuitShape::kSpade, 0x1b1d22ff);
    return canvas.Take();
}

}  // namespace art
