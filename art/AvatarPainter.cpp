/*
 * Turns an avatar index into a finished portrait. LookOf first derives colours and variant numbers
 * from the index by arithmetic alone, so an index gives the same look each time; Paint then lays
 * the figure down in layers. The order of the fills is the depth order: ground, back hair,
 * shoulders, neck, ears, head, front hair, face, extras, each opaque layer hiding what lies under
 * it. Shapes are written in a unit square with y growing downwards, which Paint centres on the
 * canvas.
 */
#include "art/AvatarPainter.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace art {

namespace {

// Colours here are 0xRRGGBBAA; the low byte is alpha, and FF lets the canvas overwrite a fully
// covered pixel instead of blending it.
constexpr uint32_t kSkins[6] = {0xFBE0C8FFu, 0xF1C48CFFu, 0xE0AC69FFu, 0xC68642FFu, 0x8D5524FFu, 0x5C3A21FFu};
// The order matters beyond LookOf: the eyebrow code in Paint tests for entry 6 by its position.
constexpr uint32_t kHair[8] = {0x1E1A18FFu, 0x4A2C17FFu, 0x8B5A2BFFu, 0xE0B252FFu,
                               0xB5441BFFu, 0x9E9E9EFFu, 0xEDE6DAFFu, 0x3B5BA8FFu};
constexpr uint32_t kInk = 0x2A1E18FFu;

struct Look {
    uint32_t ground, skin, hair, shirt;
    int pattern, hairStyle, eyes, mouth, extra;
};

// Expects i in 0..83, checked by Paint. Ground hue repeats every 12 indexes and hair style every
// 7; as these share no factor, the pair first repeats at 84. Example, i = 17: hue step 5, pattern
// 1, hair style 3, skin 2, hair colour 5, shirt step 2, eyes 2, mouth 2, extra 1.
Look LookOf(int i) {
    Look l{};
    l.ground = ColorMath::Hsv(static_cast<float>(i % 12) / 12.0f + 0.02f, 0.42f, 0.9f);
    l.pattern = (i / 12) % 3;
    l.hairStyle = i % 7;
    // Without the i / 12 term, indexes 12 apart would share both ground hue and skin, because 12 *
    // 5 = 60 is a multiple of 6.
    l.skin = kSkins[(i * 5 + i / 12) % 6];
    l.hair = kHair[(i * 3 + i / 7) % 8];
    // 7 and 10 share no factor, so ten indexes in a row get ten different shirt hues.
    l.shirt = ColorMath::Hsv(static_cast<float>((i * 7 + 3) % 10) / 10.0f, 0.65f, 0.7f);
    l.eyes = (i / 3) % 3;
    l.mouth = (i / 2) % 3;
    l.extra = (i / 7 + i) % 6;
    return l;
}

}  // namespace

engine::Picture AvatarPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    // This check also protects LookOf, where a negative index would give negative remainders and
    // read before the start of the tables.
    if (index < 0 || index >= kCount)
        return {};
    const Look l = LookOf(index);
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    // The shorter side is 1 unit, so this offset centres the unit square along the longer one. A
    // 200 x 100 picture is 2 x 1 units and gets off = (0.5, 0).
    const Vec2 off((c.width() - 1) / 2, (c.height() - 1) / 2);
    const float px = c.pixel();
    // Takes a shape in unit-square coordinates and shifts the canvas point to match, so shapes
    // passed here must not subtract off themselves.
    auto fill = [&](auto sdf, uint32_t col) {
        c.Fill(
            c.all(), [&](Vec2 p) { return sdf(p - off); }, col);
    };

    // Ground: a radial light and one of three patterns.
    c.Paint(c.all(), [&](Vec2 p) {
        Vec2 q = p - off;
        float r = (q - Vec2(0.5f, 0.4f)).length();
        uint32_t col =
            ColorMath::Mix(ColorMath::Shade(l.ground, 1.15f), ColorMath::Shade(l.ground, 0.78f), r * 1.3f);
        if (l.pattern == 1) {
            // Distance to the middle of the current 0.12-wide band of radius, giving concentric
            // rings of half-width 0.015. At ring = 0.015 the coverage is 0.5, which the final
            // factor halves to a 0.25 mix.
            float ring = std::fabs(Sdf::Wrap(r + 10, 0.12f) - 0.06f);
            col = ColorMath::Mix(col, ColorMath::Shade(l.ground, 1.25f),
                                 std::clamp(0.5f - (ring - 0.015f) / px, 0.0f, 1.0f) * 0.5f);
        } else if (l.pattern == 2) {
            // Diagonal stripes. Adding 10 keeps the sum positive where q is negative, beside or
            // above the centred square. The distance is measured along x + y, so the half-width of
            // 0.03 is about 0.021 across the stripe.
            float s = std::fabs(Sdf::Wrap(q.x + q.y + 10, 0.16f) - 0.08f);
            col = ColorMath::Mix(col, ColorMath::Shade(l.ground, 0.9f),
                                 std::clamp(0.5f - (s - 0.03f) / px, 0.0f, 1.0f));
        }
        return col;
    });

    // The head, the ears' x positions and the beard follow these values. Hair, eyes, nose and
    // mouth carry their own coordinates and have to be moved by hand if the head changes.
    const Vec2 head(0.5f, 0.44f);
    const float hx = 0.2f, hy = 0.235f;
    auto headShape = [&](Vec2 p) { return Sdf::Ellipse(p, head, hx, hy); };
    // Hair that falls behind the head and shoulders.
    if (l.hairStyle == 1)
        fill([&](Vec2 p) { return Sdf::Box(p, {0.5f, 0.58f}, {0.26f, 0.3f}, 0.2f); }, l.hair);
    // Nine bumps sit on the rim of the big circle, at angles from -1.9 to -1.9 + 8 * 0.475 = 1.9
    // radians either side of straight up, which leaves the underside without bumps.
    if (l.hairStyle == 5) {
        Vec2 bumps[9];
        for (int k = 0; k < 9; ++k)
            bumps[k] = Vec2(0.5f, 0.38f) + Vec2(0, -0.26f).rotated(-1.9f + k * 0.475f);
        fill(
            [&](Vec2 p) {
                float d = Sdf::Circle(p, {0.5f, 0.38f}, 0.26f);
                for (Vec2 b : bumps)
                    d = Sdf::Union(d, Sdf::Circle(p, b, 0.07f));
                return d;
            },
            l.hair);
    }

    // Shoulders, neck, head and ears.
    fill([&](Vec2 p) { return Sdf::Ellipse(p, {0.5f, 1.08f}, 0.4f, 0.33f); }, l.shirt);
    // The intersection keeps only the part above y = 0.78. The neck, painted next, is 0.075 wide
    // to each side against 0.1 here, so just a strip of collar shows beside it.
    fill(
        [&](Vec2 p) {
            return Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.77f}, 0.1f, 0.06f), p.y - 0.78f);
        },
        ColorMath::Shade(l.shirt, 0.7f));
    // Reaches up to y = 0.58, above the chin at 0.675, so that the head painted later overlaps it
    // without a gap.
    fill(
        [&](Vec2 p) {
            return Sdf::Box(p, {0.5f, 0.68f}, {0.075f, 0.1f}, 0.03f);
        },
        ColorMath::Shade(l.skin, 0.88f));
    // Each ear is centred on the side edge of the head, whose later fill in the same colour hides
    // the inner half.
    for (float s : {-1.0f, 1.0f})
        fill([&](Vec2 p) { return Sdf::Ellipse(p, {0.5f + s * hx, 0.46f}, 0.04f, 0.055f); }, l.skin);
    fill(headShape, l.skin);

    // Hair in front.
    auto cap = [&](Vec2 p) {
        // The hairline is y = 0.33 - 0.06 * sin(30x), running between 0.27 and 0.39. Its steep
        // slope makes this distance longer than the true one, which the canvas's cull margin has
        // to absorb; a stronger wave would need more margin.
        return Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.4f}, 0.225f, 0.25f),
                              p.y - 0.33f + 0.06f * std::sin(p.x * 30));
    };
    // Styles 1 and 5 already have a back part under the head, and only their front is added here.
    // LookOf yields 0..6, so default means style 6.
    switch (l.hairStyle) {
        case 0:
            fill(cap, l.hair);
            break;
        case 1:
            fill(
                [&](Vec2 p) {
                    return Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.42f}, 0.23f, 0.26f), p.y - 0.32f);
                },
                l.hair);
            break;
        case 2:
            fill(cap, l.hair);
            fill([&](Vec2 p) { return Sdf::Circle(p, {0.5f, 0.15f}, 0.09f); }, l.hair);
            break;
        case 3:
            fill(
                [&](Vec2 p) {
                    float d = Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.4f}, 0.22f, 0.25f), p.y - 0.3f);
                    // Five spikes at a pitch of 0.09 with bases 0.12 wide, so neighbours overlap
                    // by 0.03 and no skin shows between them. Their bases at y = 0.26 lie inside
                    // the cap, which ends at 0.3.
                    for (int k = 0; k < 5; ++k) {
                        float x = 0.32f + k * 0.09f;
                        d = Sdf::Union(
                            d, Sdf::Polygon(p, {{x - 0.06f, 0.26f}, {x + 0.02f, 0.1f}, {x + 0.06f, 0.26f}}));
                    }
                    return d;
                },
                l.hair);
            break;
        case 4:
            for (float s : {-1.0f, 1.0f})
                fill(
                    [&](Vec2 p) {
                        return Sdf::Ellipse(p, {0.5f + s * 0.19f, 0.38f}, 0.035f, 0.07f);
                    },
                    l.hair);
            break;
        case 5:
            fill(
                [&](Vec2 p) {
                    return Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.38f}, 0.22f, 0.22f), p.y - 0.3f);
                },
                l.hair);
            break;
        default:
            // A side-swept fringe with sides down to the jaw.
            fill(
                [&](Vec2 p) {
                    // The fringe's lower edge slopes from y = 0.28 at x = 0.3 to y = 0.38 at x =
                    // 0.7.
                    float top = Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.4f}, 0.23f, 0.25f),
                                               p.y - 0.28f - 0.25f * (p.x - 0.3f));
                    // The box cut away is taller than the outer one at both ends, so only two side
                    // strips 0.045 wide remain, with no bar across the face.
                    float sides = Sdf::Subtract(Sdf::Box(p, {0.5f, 0.46f}, {0.235f, 0.13f}, 0.06f),
                                                Sdf::Box(p, {0.5f, 0.5f}, {0.19f, 0.2f}, 0.05f));
                    return Sdf::Union(top, sides);
                },
                l.hair);
            break;
    }

    // Face.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 e(0.5f + s * 0.08f, 0.46f);
        switch (l.eyes) {
            case 0:
                fill([&](Vec2 p) { return Sdf::Circle(p, e, 0.022f); }, kInk);
                break;
            case 1:
                fill([&](Vec2 p) { return Sdf::Ellipse(p, e, 0.035f, 0.026f); }, 0xFFFFFFFFu);
                // The offsets of iris and highlight are not multiplied by s, so both eyes look the
                // same way instead of being mirrored. White, iris and highlight must stay in this
                // order.
                fill([&](Vec2 p) { return Sdf::Circle(p, e + Vec2(0.004f, 0.002f), 0.018f); }, 0x3B2A20FFu);
                fill([&](Vec2 p) { return Sdf::Circle(p, e + Vec2(0.01f, -0.006f), 0.006f); }, 0xFFFFFFFFu);
                break;
            default:
                // The angles centre on 4.7, half a turn from the smile's 1.57, so this arc bends
                // the opposite way.
                fill([&](Vec2 p) { return Sdf::Arc(p, e + Vec2(0, 0.012f), 0.026f, 3.5f, 5.9f, 0.013f); },
                     kInk);
                break;
        }
        // Brows use the darkened hair colour, except that the palest hair is swapped for a brown
        // to stand out from the skin.
        fill(
            [&](Vec2 p) {
                return Sdf::Segment(p, e + Vec2(-0.03f, -0.055f), e + Vec2(0.03f, -0.06f - s * 0.004f),
                                    0.009f);
            },
            ColorMath::Shade(l.hair == kHair[6] ? 0x8B7B6BFFu : l.hair, 0.8f));
        // Calls the canvas directly because fill has no softness parameter, and so subtracts off
        // itself. The softness spreads the edge over 0.03 units plus a pixel, fading the blush out
        // gradually.
        c.Fill(
            c.all(),
            [&](Vec2 p) {
                return Sdf::Circle(p - off, {0.5f + s * 0.13f, 0.53f}, 0.03f);
            },
            ColorMath::WithAlpha(0xF06262FFu, 0.3f), 0.03f);
    }
    fill(
        [&](Vec2 p) {
            return Sdf::Arc(p, {0.5f, 0.49f}, 0.025f, 0.3f, 2.8f, 0.011f);
        },
        ColorMath::Shade(l.skin, 0.75f));
    switch (l.mouth) {
        case 0:
            fill(
                [&](Vec2 p) {
                    return Sdf::Arc(p, {0.5f, 0.53f}, 0.055f, 0.5f, 2.64f, 0.014f);
                },
                0x8E3B3BFFu);
            break;
        case 1:
            fill(
                [&](Vec2 p) {
                    // 0.56 - p.y is negative below y = 0.56, which keeps the lower half of the
                    // disc as an open mouth; the teeth are then painted over its top.
                    return Sdf::Intersect(Sdf::Circle(p, {0.5f, 0.56f}, 0.05f), 0.56f - p.y);
                },
                0x7A2730FFu);
            fill([&](Vec2 p) { return Sdf::Box(p, {0.5f, 0.568f}, {0.03f, 0.008f}, 0.004f); }, 0xFFFFFFFFu);
            break;
        default:
            fill(
                [&](Vec2 p) {
                    return Sdf::Segment(p, {0.47f, 0.585f}, {0.53f, 0.585f}, 0.009f);
                },
                0x8E3B3BFFu);
            break;
    }

    // Extras.
    switch (l.extra) {
        // Extra 0 reaches default and adds nothing.
        case 1:
            for (float s : {-1.0f, 1.0f})
                fill(
                    [&](Vec2 p) {
                        return Sdf::Outline(Sdf::Circle(p, {0.5f + s * 0.08f, 0.46f}, 0.055f), 0.016f);
                    },
                    0x222222FFu);
            // The bridge spans exactly the gap between the rims: 0.42 + 0.055 = 0.475 and 0.58 -
            // 0.055 = 0.525.
            fill(
                [&](Vec2 p) {
                    return Sdf::Segment(p, {0.475f, 0.455f}, {0.525f, 0.455f}, 0.008f);
                },
                0x222222FFu);
            break;
        case 2:
            fill(
                [&](Vec2 p) {
                    // The head ellipse grown by 0.012 and cut to the part below y = 0.5. The mouth
                    // is already painted, so the hole taken out next is what leaves it visible.
                    float jaw = Sdf::Intersect(
                        Sdf::Ellipse(p, head + Vec2(0, 0.01f), hx + 0.012f, hy + 0.012f), 0.5f - p.y);
                    return Sdf::Subtract(jaw, Sdf::Ellipse(p, {0.5f, 0.565f}, 0.07f, 0.035f));
                },
                l.hair);
            break;
        case 3:
            for (float s : {-1.0f, 1.0f})
                fill([&](Vec2 p) { return Sdf::Circle(p, {0.5f + s * 0.205f, 0.54f}, 0.018f); }, 0xF2C230FFu);
            break;
        case 4:
            fill(
                [&](Vec2 p) {
                    return Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.31f}, 0.22f, 0.17f), p.y - 0.31f);
                },
                ColorMath::Shade(l.shirt, 0.85f));
            // Centred at x = 0.6 rather than 0.5, so the brim ends at 0.8, past the crown's right
            // end at 0.72.
            fill(
                [&](Vec2 p) {
                    return Sdf::Box(p, {0.6f, 0.31f}, {0.2f, 0.025f}, 0.02f);
                },
                ColorMath::Shade(l.shirt, 0.6f));
            break;
        case 5:
            for (float s : {-1.0f, 1.0f})
                fill(
                    [&](Vec2 p) {
                        return Sdf::Box(p, {0.5f + s * 0.08f, 0.46f}, {0.055f, 0.035f}, 0.02f);
                    },
                    0x1C1F26FFu);
            fill(
                [&](Vec2 p) {
                    return Sdf::Segment(p, {0.47f, 0.45f}, {0.53f, 0.45f}, 0.008f);
                },
                0x1C1F26FFu);
            break;
        default:
            break;
    }
    return c.Take();
}

}  // namespace art
