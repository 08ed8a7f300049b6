/*
 * Both pictures are built from back to front: shadow, gold body, then details that cover the seams
 * of the layers below. Wheel works around the centre m, with angles running clockwise from the
 * top, while Pointer draws in a unit square centred on the canvas. A bad index gives a default
 * picture.
 */
#include "art/WheelPainter.h"

#include <cmath>
#include <numbers>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace art {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

engine::Picture WheelPainter::Wheel(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kWheelCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    const Vec2 m(c.width() / 2, c.height() / 2);
    const float px = c.pixel();
    const float R = 0.48f, inner = 0.42f;
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Circle(p, m + Vec2(0, 0.01f), R); }, ColorMath::Rgb(0x000000, 90),
        0.03f);
    // Gold rim.
    c.FillWith(
        c.all(), [&](Vec2 p) { return Sdf::Circle(p, m, R); },
        [&](Vec2 p) { return ColorMath::Mix(0xFFE27AFFu, 0xB7791FFFu, (p.y - m.y + R) / (2 * R)); });
    // Sectors: the angle is measured clockwise from the top.
    const float step = 2 * kPi / kSectors;
    // The sector count has to stay even, or the last sector and sector 0 would share a colour.
    c.FillWith(
        c.all(), [&](Vec2 p) { return Sdf::Circle(p, m, inner); },
        [&](Vec2 p) {
            Vec2 q = p - m;
            // Passing (-q.y, q.x) puts zero at the top and makes angles grow clockwise: a point to
            // the right gives a quarter turn.
            float a = FastAngle(Vec2(-q.y, q.x));
            // Half a step centres sector 0 on the top, and adding kSectors keeps the value
            // positive before the remainder. At -90 degrees: (-90 + 15) / 30 + 12 = 9.5, so sector
            // 9.
            int k = static_cast<int>(std::floor((a + step / 2) / step + kSectors)) % kSectors;
            uint32_t base = (k % 2 == 0) ? 0xD8342EFFu : 0x1F56B8FFu;
            float r = q.length() / inner;
            return ColorMath::Shade(base, 1.2f - 0.35f * r);
        });
    // Gold borders between sectors.
    for (int k = 0; k < kSectors; ++k) {
        // Borders fall half a step off the sector centres, at 15, 45, 75 degrees and so on. They
        // all start at m, where the hub later hides their meeting point.
        float a = (static_cast<float>(k) + 0.5f) * step;
        Vec2 dir(std::sin(a), -std::cos(a));
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Segment(p, m, m + dir * inner, std::max(px, 0.007f)); },
            0xF2C24AFFu);
    }
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Outline(Sdf::Circle(p, m, inner), 0.012f); }, 0x9A6514FFu);
    // Lights on the rim, alternately lit.
    for (int k = 0; k < 24; ++k) {
        // Lights sit every 15 degrees from 7.5, so two fall in each sector and none on a border.
        float a = static_cast<float>(k) * kPi / 12 + kPi / 24;
        Vec2 at = m + Vec2(std::sin(a), -std::cos(a)) * ((R + inner) / 2);
        uint32_t col = k % 2 ? 0xFFFFFFFFu : 0xFFF2A8FFu;
        // The small box limits the work to pixels near the light; it must stay larger than the
        // circle and its soft edge.
        c.Fill(
            Rect::Around(at, 0.04f, 0.04f), [&](Vec2 p) { return Sdf::Circle(p, at, 0.014f); }, col);
    }
    // Hub.
    c.FillWith(
        c.all(), [&](Vec2 p) { return Sdf::Circle(p, m, 0.085f); },
        [&](Vec2 p) { return ColorMath::Mix(0xFFE89AFFu, 0xC98A1EFFu, (p.y - m.y + 0.085f) / 0.17f); });
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Outline(Sdf::Circle(p, m, 0.085f), 0.01f); }, 0x8A5A12FFu);
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Star(p, m, 0.055f, 0.024f, 5); }, 0xFFFFFFE0u);
    return c.Take();
}

engine::Picture WheelPainter::Pointer(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kPointerCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    // Centres the unit square: a canvas 2 wide and 1 high gives an offset of (0.5, 0).
    const Vec2 off((c.width() - 1) / 2, (c.height() - 1) / 2);
    auto drop = [&](Vec2 p) {
        p = p - off;
        // The blend of 0.05 rounds the joint where the triangle, with its tip at y 0.97, leaves
        // the round head.
        return Sdf::SmoothUnion(Sdf::Circle(p, {0.5f, 0.34f}, 0.26f),
                                Sdf::Polygon(p, {{0.3f, 0.48f}, {0.7f, 0.48f}, {0.5f, 0.97f}}), 0.05f);
    };
    c.Fill(
        c.all(), [&](Vec2 p) { return drop(p - Vec2(0, 0.015f)); }, ColorMath::Rgb(0x000000, 90), 0.03f);
    c.FillWith(c.all(), drop,
               [&](Vec2 p) { return ColorMath::Mix(0xFFE27AFFu, 0xC98A1EFFu, (p.x - off.x - 0.2f) * 1.6f); });
    c.Fill(
        c.all(), [&](Vec2 p) { return Sdf::Outline(drop(p), 0.02f); }, 0x8A5A12FFu);
    c.Fill(
        c.all(),
        [&](Vec2 p) {
            return Sdf::Circle(p - off, {0.5f, 0.34f}, 0.12f);
        },
        0xC62828FFu);
    c.Fill(
        c.all(),
        [&](Vec2 p) {
            return Sdf::Circle(p - off, {0.46f, 0.3f}, 0.04f);
        },
        0xFFFFFFB0u);
    return c.Take();
}

}  // namespace art
