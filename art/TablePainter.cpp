/*
 * Paints one of several oval tables on a Canvas and returns the finished picture. A single
 * rounded-box distance, shrunk by a growing inset, shapes the rim, the trim line, the felt and the
 * lines on it. The fills run from back to front, shadow first, so their order decides what stays
 * visible.
 */
#include "art/TablePainter.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Sdf.h"

namespace art {

engine::Picture TablePainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    struct Look {
        uint32_t felt, rim, line;
        bool leather;
    };
    static constexpr Look kLooks[kCount] = {
        {0x2F9150FFu, 0x7A4A24FFu, 0xE3C16FFFu, false},
        {0x2B5FAEFFu, 0x4A2C16FFu, 0xD9E3F2FFu, false},
        {0xA8302FFFu, 0xB07A43FFu, 0xF2D28BFFu, false},
        {0x30353EFFu, 0x1C1C1FFFu, 0xD4AF37FFu, true},
    };
    const Look& look = kLooks[index];
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    const float W = c.width(), H = c.height(), px = c.pixel();
    const Vec2 mid(W / 2, H / 2);
    const float rim = 0.085f;
    auto oval = [&](float inset) {
        Vec2 half(W / 2 - 0.03f - inset, H / 2 - 0.03f - inset);
        // A corner radius equal to the smaller half extent gives fully round ends. The capture is
        // by value because the returned function outlives the local half.
        return [=](Vec2 p) { return Sdf::Box(p, mid, half, std::min(half.x, half.y)); };
    };
    c.Fill(
        c.all(), [&](Vec2 p) { return oval(0)(p - Vec2(0, 0.012f)); }, ColorMath::Rgb(0x000000, 110), 0.05f);
    // Rim: grain along the oval, lit on its upper inner side.
    c.FillWith(c.all(), oval(0), [&](Vec2 p) {
        // This is 0 at the outer edge and 1 at the rim's inner edge, so the bevel is 0.75 at both
        // edges and 1.2 midway.
        float across = std::clamp(-oval(0)(p) / rim, 0.0f, 1.0f);
        float bevel = 0.75f + 0.45f * std::sin(across * 3.14159f);
        float shade = bevel;
        if (!look.leather) {
            // Grain lines run along the rim, bent by noise sampled around the oval (no seam).
            Vec2 q = p - mid;
            Vec2 dir = q / std::max(q.length(), 1e-6f);
            float bend = Noise::Fractal(dir.x * 5 + 10, dir.y * 5 + 10, 9, 2);
            float lines = 0.5f + 0.5f * std::sin(across * 26.0f + bend * 14.0f);
            float fleck = Noise::Value(dir.x * 40 + 50, dir.y * 40 + across * 6, 4);
            shade *= 0.82f + 0.22f * lines + 0.1f * fleck;
        } else {
            shade *= 0.95f + 0.1f * Noise::Value(p.x * 40, p.y * 40, 3);
        }
        return ColorMath::Shade(look.rim, shade);
    });
    // At 0.008 thick the line reaches 0.004 past the rim's inner edge, which is where the felt
    // filled next begins.
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Outline(oval(rim)(p), std::max(px, 0.008f)); }, look.line);
    // Felt: bright in the middle, darker towards the rim, with a fine nap.
    c.FillWith(c.all(), oval(rim + 0.004f), [&](Vec2 p) {
        // Dividing each axis by its own half size makes the light fall off as an ellipse that
        // follows the table's proportions.
        Vec2 q((p.x - mid.x) / (W / 2), (p.y - mid.y) / (H / 2));
        float r = std::min(q.length(), 1.2f);
        float nap = Noise::Cell(static_cast<int>(p.x / px), static_cast<int>(p.y / px), 17) - 0.5f;
        float cloud = Noise::Value(p.x * 6, p.y * 6, 23) - 0.5f;
        // Before the two noise terms this is 1.12 in the middle and 0.74 at r = 1.
        float light = 1.12f - 0.38f * r * r + 0.05f * nap + 0.06f * cloud;
        return ColorMath::Shade(look.felt, light);
    });
    // Inner shadow under the rim and a faint line on the felt.
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Outline(oval(rim + 0.004f)(p), 0.02f); },
        ColorMath::Rgb(0x000000, 60), 0.03f);
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Outline(oval(rim + 0.12f)(p), std::max(px, 0.006f)); },
        ColorMath::WithAlpha(ColorMath::Shade(look.felt, 1.45f), 0.5f));
    return c.Take();
}

}  // namespace art
