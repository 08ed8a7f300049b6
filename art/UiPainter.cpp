/*
 * Button, Panel and Stripe layer shapes from back to front on a canvas measured in design units,
 * so the order of the fills decides what stays visible. The shapes are distance functions
 * evaluated point by point, and the finished canvas is handed over at the end. White needs no
 * shapes and fills a picture directly. An index out of range yields a default picture, and nothing
 * is kept between calls.
 */
#include "art/UiPainter.h"

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Sdf.h"

namespace art {

namespace {
// Indexed by the kButton constants, so the order must follow theirs. Alpha is the low byte; a
// missing entry would become 0, which is also ButtonColor's answer to a bad index.
constexpr uint32_t kButtonColors[UiPainter::kButtonCount] = {
    0x3DAA4AFFu, 0xE0453AFFu, 0x2F7BE0FFu, 0x8A929CFFu, 0xF2B632FFu, 0xF28C28FFu, 0x8E5BD8FFu};
}  // namespace

uint32_t UiPainter::ButtonColor(int index) {
    return index >= 0 && index < kButtonCount ? kButtonColors[index] : 0;
}

engine::Picture UiPainter::Button(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kButtonCount)
        return {};
    Canvas c = Canvas::FitHeight(pixelWidth, pixelHeight);
    const float W = c.width();
    const uint32_t base = kButtonColors[index];
    // The cap is the half-width of the box in body: at W = 0.5 the radius is 0.22, not 0.3.
    const float r = std::min(0.3f, W / 2 - 0.03f);
    auto body = [&](float dy, float grow) {
        // Captures by value, because dy and grow are gone once body returns.
        return [=](Vec2 p) {
            return Sdf::Box(p, {W / 2, 0.46f + dy}, {W / 2 - 0.03f + grow, 0.41f + grow}, r + grow);
        };
    };
    // Soft shadow, the darker lip underneath, then the face with its light and its gloss.
    c.Fill(c.all(), body(0.07f, 0.0f), ColorMath::Rgb(0x000000, 70), 0.04f);
    c.Fill(c.all(), body(0.05f, 0.0f), ColorMath::Shade(base, 0.62f));
    c.FillWith(c.all(), body(0, 0), [&](Vec2 p) {
        // The face spans y 0.05 to 0.87 (0.46 -/+ 0.41), so the mix runs from 0 at its top to 1 at
        // its bottom.
        return ColorMath::Mix(ColorMath::Shade(base, 1.28f), ColorMath::Shade(base, 0.9f),
                              (p.y - 0.05f) / 0.82f);
    });
    c.Fill(
        c.all(),
        [&](Vec2 p) {
            return Sdf::Box(p, {W / 2, 0.27f}, {W / 2 - 0.1f, 0.15f}, r * 0.6f);
        },
        ColorMath::Rgb(0xFFFFFF, 60), 0.03f);
    // Lies halfway between face and lip, grown by 0.0125, so one line frames both.
    c.Fill(
        c.all(),
        [&](Vec2 p) { return Sdf::Outline(body(0.025f, 0.0f)(p) - 0.0125f, std::max(c.pixel(), 0.02f)); },
        ColorMath::Shade(base, 0.5f));
    return c.Take();
}

engine::Picture UiPainter::Panel(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kPanelCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    const float W = c.width(), H = c.height(), px = c.pixel();
    // Callers lower r as inset rises, which keeps the nested corners looking parallel.
    auto box = [&](float inset, float r) {
        return [=](Vec2 p) { return Sdf::Box(p, {W / 2, H / 2}, {W / 2 - inset, H / 2 - inset}, r); };
    };
    const float r = 0.08f;
    switch (index) {
        case kPanelCream:
            c.Fill(c.all(), box(0, r), 0x8B5A2BFFu);
            c.FillWith(c.all(), box(0.025f, r - 0.02f),
                       [&](Vec2 p) { return ColorMath::Mix(0xFFF8E8FFu, 0xF3E2C0FFu, p.y / H); });
            c.Fill(
                c.all(),
                [&](Vec2 p) { return Sdf::Outline(box(0.045f, r - 0.035f)(p), std::max(px, 0.006f)); },
                0xD4A24CFFu);
            break;
        case kPanelNavy:
            c.Fill(c.all(), box(0, r), 0xE3A82BFFu);
            c.FillWith(c.all(), box(0.02f, r - 0.015f),
                       [&](Vec2 p) { return ColorMath::Mix(0x2A3A5CFFu, 0x161F35FFu, p.y / H); });
            c.Fill(
                c.all(), [&](Vec2 p) { return Sdf::Outline(box(0.04f, r - 0.03f)(p), std::max(px, 0.005f)); },
                0x3C4F78FFu);
            break;
        case kPanelWood:
            c.Fill(c.all(), box(0, r), 0xE3A82BFFu);
            c.FillWith(c.all(), box(0.018f, r - 0.015f), [&](Vec2 p) {
                // The high y frequency squeezes the noise into streaks along x; grain then bends
                // the sine bands by shifting their phase.
                float grain = Noise::Fractal(p.x * 3, p.y * 40, 11, 2);
                float ring = 0.5f + 0.5f * std::sin(p.y * 60 + grain * 9);
                return ColorMath::Shade(0x7B4A26FFu, 0.8f + 0.25f * ring * grain + 0.1f * grain);
            });
            c.Fill(
                c.all(), [&](Vec2 p) { return Sdf::Outline(box(0.05f, r - 0.04f)(p), std::max(px, 0.006f)); },
                ColorMath::Rgb(0x000000, 70));
            break;
        // Only kPanelWhite gets here, since the index was checked above.
        default:
            c.Fill(c.all(), box(0, r), 0xFFFFFFFFu);
            break;
    }
    return c.Take();
}

engine::Picture UiPainter::Stripe(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kStripeCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    const float W = c.width(), H = c.height();
    // The shorter side is 1 unit, so 0.5 makes the pill's ends half circles.
    const float r = index == kStripePill ? 0.5f : 0.18f;
    c.Fill(
        c.all(),
        [&](Vec2 p) {
            return Sdf::Box(p, {W / 2, H / 2}, {W / 2, H / 2}, r);
        },
        0xFFFFFFFFu);
    return c.Take();
}

engine::Picture UiPainter::White(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kWhiteCount)
        return {};
    return engine::Picture(pixelWidth, pixelHeight, 0xFFFFFFFFu);
}

}  // namespace art
