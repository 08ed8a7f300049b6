/*
 * Paints rings, glows and ribbon banners as layered shapes on a Canvas measured in design units,
 * so proportions hold at any pixel size. Each painter turns away an index out of range with an
 * empty picture, then draws from back to front, since later fills blend over earlier ones. Rings
 * and glows take the shorter side as 1 unit, while banners take the height as 1 and let the width
 * follow the aspect.
 */
#include "art/EffectPainter.h"

#include <cmath>
#include <numbers>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace art {

engine::Picture EffectPainter::Ring(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kRingCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    const Vec2 m(c.width() / 2, c.height() / 2);
    // The 0.08 inset leaves room between the ellipse and the picture's edge for the stroke and its
    // halo. On a picture that isn't square the ring becomes an ellipse.
    auto ring = [&](Vec2 p) {
        return Sdf::Outline(Sdf::Ellipse(p, m, c.width() / 2 - 0.08f, c.height() / 2 - 0.08f), 0.06f);
    };
    switch (index) {
        case kRingGold:
            // The halo goes down first so that the crisp gradient ring covers its middle. A
            // softness of 0.1 fades the edge over about 0.05 units to either side.
            c.Fill(c.all(), ring, ColorMath::Rgb(0xFFD54F, 120), 0.1f);
            c.FillWith(c.all(), ring, [&](Vec2 p) {
                // Runs from 0 at the top edge to 1 at the bottom, so the gold darkens downwards.
                float t = (p - m).y / c.height() + 0.5f;
                return ColorMath::Mix(0xFFE98AFFu, 0xD19A1EFFu, t);
            });
            break;
        case kRingWhite:
            c.Fill(c.all(), ring, 0xFFFFFFFFu);
            break;
        case kRingCardSlot: {
            // A card's rounded corners, a line just inside the edge, and a faint fill within.
            const Vec2 half(c.width() / 2 - 0.04f, c.height() / 2 - 0.04f);
            const float corner = 0.1f;
            auto box = [&](Vec2 p) { return Sdf::Box(p, m, half, corner); };
            c.Fill(c.all(), box, ColorMath::Rgb(0xFFFFFF, 28));
            c.Fill(
                c.all(), [&](Vec2 p) { return Sdf::Outline(box(p), 0.035f); }, ColorMath::Rgb(0xFFFFFF, 150));
            break;
        }
        case kRingCardGlow: {
            // The card's edge lies kCardGlowPad of the shorter side inside the picture.
            const Vec2 half(c.width() / 2 - kCardGlowPad, c.height() / 2 - kCardGlowPad);
            auto edge = [&](Vec2 p) { return Sdf::Box(p, m, half, 0.09f); };
            c.Fill(
                c.all(), [&](Vec2 p) { return Sdf::Outline(edge(p), 0.05f); }, ColorMath::Rgb(0xFFFFFF, 110),
                0.07f);
            c.Fill(
                c.all(), [&](Vec2 p) { return Sdf::Outline(edge(p), 0.022f); }, 0xFFFFFFFFu);
            break;
        }
        // After the range check only kRingSoft gets here.
        default:
            c.Fill(c.all(), ring, ColorMath::Rgb(0xFFFFFF, 150), 0.12f);
            c.Fill(
                c.all(), [&](Vec2 p) { return ring(p) + 0.02f; }, 0xFFFFFFFFu);
            break;
    }
    return c.Take();
}

engine::Picture EffectPainter::Glow(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kGlowCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    const Vec2 m(c.width() / 2, c.height() / 2);
    const float rx = c.width() / 2, ry = c.height() / 2;
    c.Paint(c.all(), [&](Vec2 p) {
        // Scaled so that length 1 is the ellipse touching all four sides. The clamp below makes
        // the corners beyond it fully transparent.
        Vec2 q((p.x - m.x) / rx, (p.y - m.y) / ry);
        float d = std::min(q.length(), 1.0f);
        // Squaring gives a soft falloff: halfway out, the alpha is 0.25.
        float a = (1 - d) * (1 - d);
        // The exact centre has no direction and would divide by zero, so it keeps the round value,
        // which is 1 there.
        if (index == kGlowRays && d > 0) {
            // cos(12 angle) as the real part of the unit direction raised to the 12th power.
            float len = q.length();
            float zr = q.x / len, zi = q.y / len;
            // Squares a complex number in place. The new real part waits in t because the
            // imaginary part still needs the old one.
            auto sq = [](float& r, float& i) {
                float t = r * r - i * i;
                i = 2 * r * i;
                r = t;
            };
            float r2 = zr, i2 = zi;
            sq(r2, i2);
            float r4 = r2, i4 = i2;
            sq(r4, i4);
            float r8 = r4, i8 = i4;
            sq(r8, i8);
            // The 8th power times the 4th gives the 12th, without any trigonometry per pixel.
            float c12 = r8 * r4 - i8 * i4;
            float ray = 0.5f + 0.5f * c12;
            // Cubing narrows the rays, and the 0.35 share keeps a faint glow between them. At d =
            // 0.5 a ray's middle has alpha 0.41 and the gap 0.09.
            a = (1 - d) * (0.35f * (1 - d) + 0.65f * ray * ray * ray);
        }
        return ColorMath::WithAlpha(0xFFFFFFFFu, a);
    });
    return c.Take();
}

engine::Picture EffectPainter::Banner(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kBannerCount)
        return {};
    // Ordered to match kBannerRed to kBannerGold.
    static constexpr uint32_t kColors[kBannerCount] = {0xD63B30FFu, 0x2F6FD6FFu, 0x2E9E48FFu, 0xE8A923FFu};
    const uint32_t base = kColors[index];
    Canvas c = Canvas::FitHeight(pixelWidth, pixelHeight);
    const float W = c.width();
    // Limits the tails on wide banners: a width of 3 gives 0.48, a width of 4 the full 0.55.
    const float tail = std::min(0.55f, W * 0.16f);
    // The tails sit lower and behind, notched at their ends; small folds join them to the band.
    for (float s : {-1.0f, 1.0f}) {
        // The tail reaches 0.35 of its length past the band's end at x = tail. The band, painted
        // later, hides that overlap.
        float outer = s < 0 ? 0.0f : W, inner = s < 0 ? tail * 1.35f : W - tail * 1.35f;
        auto tailShape = [&](Vec2 p) {
            return Sdf::Polygon(p, {{outer, 0.3f},
                                    {inner, 0.3f},
                                    {inner, 0.92f},
                                    {outer, 0.92f},
                                    {outer - s * tail * 0.35f, 0.61f}});
        };
        c.Fill(c.all(), tailShape, ColorMath::Shade(base, 0.72f));
        // The fold is a triangle hanging from the band's lower edge at 0.78 down to the tail's
        // inner bottom corner at 0.92. It is the darkest shade, so it reads as the ribbon's
        // underside.
        float foldX = s < 0 ? tail : W - tail;
        c.Fill(
            c.all(),
            [&](Vec2 p) {
                return Sdf::Polygon(
                    p,
                    {{foldX, 0.78f}, {foldX - s * tail * 0.35f, 0.92f}, {foldX - s * tail * 0.35f, 0.78f}});
            },
            ColorMath::Shade(base, 0.45f));
    }
    // Spans 0.12 to 0.78 in height, the range the gradient below divides out. Changing one means
    // changing the other, along with the fold's 0.78.
    auto band = [&](Vec2 p) { return Sdf::Box(p, {W / 2, 0.45f}, {W / 2 - tail, 0.33f}, 0.02f); };
    c.FillWith(c.all(), band, [&](Vec2 p) {
        return ColorMath::Mix(ColorMath::Shade(base, 1.25f), ColorMath::Shade(base, 0.88f),
                              (p.y - 0.12f) / 0.66f);
    });
    // Gold edging lines along the band.
    for (float y : {0.19f, 0.71f}) {
        c.Fill(
            c.all(),
            [&](Vec2 p) {
                return Sdf::Box(p, {W / 2, y}, {W / 2 - tail - 0.02f, 0.012f}, 0.01f);
            },
            0xFFE08AFFu);
    }
    return c.Take();
}

}  // namespace art
