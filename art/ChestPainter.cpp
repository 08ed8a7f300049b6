/*
 * Paints the chest as a stack of filled distance shapes, from back to front. The open chest starts
 * with a glow, the raised lid and the coins; the closed one starts with a domed lid. Both then get
 * the same body, bands, rim and lock, which cover the lower edge of what was drawn before. Shapes
 * are written in a unit square that is shifted to the middle of the canvas, so the order of the
 * fills and the shared offset matter most when changing it.
 */
#include "art/ChestPainter.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Sdf.h"

namespace art {

namespace {
constexpr uint32_t kWood = 0x8A5226FFu, kGold = 0xF2B632FFu, kGoldDark = 0xB7791FFFu;
}  // namespace

engine::Picture ChestPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    // Centres the unit square: a canvas 1.5 wide gives an x offset of 0.25.
    const Vec2 off((c.width() - 1) / 2, (c.height() - 1) / 2);
    const float px = c.pixel();
    // Shapes passed here use chest coordinates, since the offset is taken off before they are
    // called. Calls straight to the canvas must subtract it themselves.
    auto fill = [&](auto sdf, uint32_t col) {
        c.Fill(
            c.all(), [&](Vec2 p) { return sdf(p - off); }, col);
    };
    auto wood = [&](Vec2 p) {
        Vec2 q = p - off;
        // Distance to the nearest plank seam, one every 0.09. Adding 10 keeps the wrapped value
        // positive above the unit square as well.
        float plank = std::fabs(Sdf::Wrap(q.y + 10, 0.09f) - 0.045f);
        // The noise changes much faster down than across, which stretches it into streaks along
        // the planks.
        float grain = Noise::Fractal(q.x * 6, q.y * 40, 5, 2);
        uint32_t col = ColorMath::Shade(kWood, 0.85f + 0.3f * grain);
        // Half a pixel is added to the seam's half width so that it does not vanish in small
        // pictures.
        return plank < 0.006f + px / 2 ? ColorMath::Shade(kWood, 0.55f) : col;
    };
    const bool full = index == kFull;

    if (full) {
        // Glow behind, the open lid's inside, and the heap of coins.
        c.Fill(
            c.all(),
            [&](Vec2 p) {
                return Sdf::Circle(p - off, {0.5f, 0.42f}, 0.3f);
            },
            ColorMath::Rgb(0xFFE27A, 160), 0.25f);
        auto lid = [](Vec2 p) {
            return Sdf::Polygon(p, {{0.12f, 0.46f}, {0.17f, 0.1f}, {0.83f, 0.1f}, {0.88f, 0.46f}});
        };
        fill(lid, 0x4A2A12FFu);
        fill([&](Vec2 p) { return Sdf::Outline(lid(p), 0.03f); }, kGoldDark);
        for (float x : {0.27f, 0.73f})
            fill(
                [&](Vec2 p) {
                    // The straps lean outwards with the lid: the left one goes from x 0.27 at the
                    // top to 0.247 at the bottom.
                    return Sdf::Segment(p, {x, 0.12f}, {x + (x - 0.5f) * 0.1f, 0.45f}, 0.025f);
                },
                kGold);
        for (int k = 0; k < 11; ++k) {
            float x = 0.17f + 0.066f * static_cast<float>(k);
            // The sine lifts the middle of the heap and odd coins sit 0.02 lower: coin 0 is at
            // 0.44 and coin 5 at 0.38. The body drawn later hides the undersides.
            float y = 0.44f - 0.08f * std::sin(static_cast<float>(k) / 10.0f * 3.14159f) +
                      0.02f * static_cast<float>(k % 2);
            fill([&](Vec2 p) { return Sdf::Ellipse(p, {x, y}, 0.06f, 0.035f); }, kGoldDark);
            // The bright face is smaller and slightly raised, so the dark edge shows mainly at the
            // bottom, like thickness.
            fill([&](Vec2 p) { return Sdf::Ellipse(p, {x, y - 0.006f}, 0.052f, 0.027f); }, 0xFFD75EFFu);
        }
    } else {
        // Domed lid, closed.
        auto lid = [](Vec2 p) {
            // The dome is the part of an ellipse above y 0.36. The box spans 0.34 to 0.46,
            // overlapping the dome and ending where the body begins.
            return Sdf::Union(Sdf::Box(p, {0.5f, 0.4f}, {0.4f, 0.06f}, 0.0f),
                              Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.36f}, 0.4f, 0.17f), p.y - 0.36f));
        };
        c.FillWith(
            c.all(), [&](Vec2 p) { return lid(p - off); }, wood);
        fill([&](Vec2 p) { return Sdf::Outline(lid(p), 0.014f); }, ColorMath::Shade(kWood, 0.45f));
        for (float x : {0.24f, 0.76f}) {
            // Clipping the strip to the lid makes the band follow the dome. Its x and half width
            // match the body's bands, so they line up.
            fill([&](Vec2 p) { return Sdf::Intersect(lid(p), std::fabs(p.x - x) - 0.035f); }, kGold);
        }
    }
    // Body with gold bands, rim and lock.
    auto body = [](Vec2 p) { return Sdf::Box(p, {0.5f, 0.66f}, {0.4f, 0.2f}, 0.03f); };
    c.FillWith(
        c.all(), [&](Vec2 p) { return body(p - off); }, wood);
    fill([&](Vec2 p) { return Sdf::Outline(body(p), 0.014f); }, ColorMath::Shade(kWood, 0.45f));
    for (float x : {0.24f, 0.76f})
        fill([&](Vec2 p) { return Sdf::Box(p, {x, 0.66f}, {0.035f, 0.2f}, 0.0f); }, kGold);
    // Slightly wider than the body and spanning 0.45 to 0.51, the rim covers the joint at 0.46.
    fill([&](Vec2 p) { return Sdf::Box(p, {0.5f, 0.48f}, {0.41f, 0.03f}, 0.015f); }, kGold);
    fill([&](Vec2 p) { return Sdf::Box(p, {0.5f, 0.56f}, {0.06f, 0.075f}, 0.02f); }, kGold);
    fill(
        [&](Vec2 p) {
            return Sdf::Outline(Sdf::Box(p, {0.5f, 0.56f}, {0.06f, 0.075f}, 0.02f), 0.008f);
        },
        kGoldDark);
    fill(
        [&](Vec2 p) {
            return Sdf::Union(Sdf::Circle(p, {0.5f, 0.545f}, 0.018f),
                              Sdf::Segment(p, {0.5f, 0.55f}, {0.5f, 0.59f}, 0.008f));
        },
        0x3B2410FFu);
    if (full) {
        // A few sparkles.
        const Vec2 at[4] = {{0.3f, 0.22f}, {0.7f, 0.18f}, {0.56f, 0.3f}, {0.84f, 0.52f}};
        for (int k = 0; k < 4; ++k) {
            // The third sparkle is smaller than the rest.
            float s = k == 2 ? 0.045f : 0.065f;
            fill([&](Vec2 p) { return Sdf::Star(p, at[k], s, s * 0.22f, 4); }, 0xFFFFFFFFu);
        }
    }
    return c.Take();
}

}  // namespace art
