/*
 * Paints the upper half of a court figure, cut off at the bottom edge where a turned copy can join
 * it. The index selects a rank and a set of inks; the rank then decides the held object, hair,
 * edging, face and headwear. All parts are distance shapes filled from back to front: panel, held
 * object, mantle and tunic, head, headwear, and the frame at the end. Horizontal positions are
 * offsets from the centre, so the figure stays centred at any width.
 */
#include "art/CourtPainter.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace art {

namespace {

// robe and second colour the clothes, panel the background, gold the ornaments and line the
// outlines. Skin, hair and steel use fixed colours instead.
struct Inks {
    uint32_t robe, second, panel, gold, line;
};

// Rows are picked by ink number, so their order must match the ink constants in CourtPainter.
constexpr Inks kInks[CourtPainter::kInkCount] = {
    {0x25282EFFu, 0xC62828FFu, 0xFFFDF6FFu, 0xE3A82BFFu, 0x25282EFFu},  // black
    {0xC62828FFu, 0x1E4FA3FFu, 0xFFFDF6FFu, 0xE3A82BFFu, 0x7A1414FFu},  // red
    {0x1E8E3EFFu, 0x25282EFFu, 0xFFFDF6FFu, 0xE3A82BFFu, 0x125A27FFu},  // green
    {0x1F5BD8FFu, 0xC62828FFu, 0xFFFDF6FFu, 0xE3A82BFFu, 0x143C91FFu},  // blue
    {0x3B2A1EFFu, 0x8E1B1BFFu, 0xF3E6CBFFu, 0xC9A24AFFu, 0x3B2A1EFFu},  // sepia
    {0x8E1B1BFFu, 0x3B2A1EFFu, 0xF3E6CBFFu, 0xC9A24AFFu, 0x5E1111FFu},  // oxblood
    {0xB8C9E6FFu, 0xFF6B6BFFu, 0x26334FFFu, 0xF0C052FFu, 0xB8C9E6FFu},  // silver on night
    {0xFF6B6BFFu, 0xB8C9E6FFu, 0x26334FFFu, 0xF0C052FFu, 0xFF8A8AFFu},  // coral on night
};

constexpr uint32_t kSkin = 0xF6D3B3FFu;
constexpr uint32_t kSkinShade = 0xE2B18CFFu;
constexpr uint32_t kDark = 0x2A1E18FFu;

}  // namespace

engine::Picture CourtPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    // Ranks are 0 jack, 1 queen and 2 king, with all inks of one rank next to each other. With
    // eight inks, index 10 is rank 1 and ink 2, the green queen.
    const int rank = index / kInkCount;
    const Inks& ink = kInks[index % kInkCount];
    Canvas c = Canvas::FitHeight(pixelWidth, pixelHeight);
    const float W = c.width(), cx = W / 2, px = c.pixel();
    // Outline widths have a floor in picture units and one tied to the pixel size, so they stay
    // visible in small pictures.
    const float line = std::max(px, 0.016f);
    auto fill = [&](auto sdf, uint32_t col) { c.Fill(c.all(), sdf, col); };
    auto outline = [&](auto sdf, uint32_t col, float t) {
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(sdf(p), t); }, col);
    };

    // Panel, open at the bottom edge where the turned copy continues it.
    auto panel = [&](Vec2 p) { return Sdf::Box(p, {cx, 0.62f}, {cx - 0.015f, 0.6f}, 0.07f); };
    fill(panel, ink.panel);
    // Inset by 0.06 at the top and sides. It runs down to 1.26, past the bottom edge, so no gold
    // line crosses the place where the two halves meet.
    auto inner = [&](Vec2 p) { return Sdf::Box(p, {cx, 0.66f}, {cx - 0.06f, 0.6f}, 0.04f); };
    outline(inner, ink.gold, std::max(px * 0.8f, 0.01f));

    // What the figure holds, behind the body: king a sword, queen a flower, jack a halberd.
    if (rank == 2) {
        // The blade runs down to 0.8, where the mantle drawn later hides its end; the flower stem
        // and the halberd shaft end behind it as well.
        Vec2 a(cx + 0.30f, 0.1f), b(cx + 0.30f, 0.8f);
        fill([&](Vec2 p) { return Sdf::Segment(p, a, b, 0.022f); }, 0xD9DEE6FFu);
        outline([&](Vec2 p) { return Sdf::Segment(p, a, b, 0.022f); }, ink.line, std::max(px * 0.7f, 0.008f));
        fill(
            [&](Vec2 p) {
                return Sdf::Segment(p, {cx + 0.23f, 0.72f}, {cx + 0.37f, 0.72f}, 0.02f);
            },
            ink.gold);
    } else if (rank == 1) {
        Vec2 f(cx + 0.28f, 0.38f);
        fill([&](Vec2 p) { return Sdf::Segment(p, f, {cx + 0.22f, 0.8f}, 0.012f); }, 0x2E7D32FFu);
        for (int i = 0; i < 5; ++i) {
            // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly.
            // The gold centre is drawn afterwards to cover where they meet.
            Vec2 q = f + Vec2(0, -0.05f).rotated(i * 1.2566f);
            fill([&](Vec2 p) { return Sdf::Circle(p, q, 0.035f); }, ink.second);
        }
        fill([&](Vec2 p) { return Sdf::Circle(p, f, 0.03f); }, ink.gold);
    } else {
        Vec2 a(cx + 0.31f, 0.08f), b(cx + 0.31f, 0.85f);
        fill([&](Vec2 p) { return Sdf::Segment(p, a, b, 0.014f); }, 0x8D5A2BFFu);
        fill(
            [&](Vec2 p) {
                return Sdf::Polygon(
                    p, {{cx + 0.31f, 0.12f}, {cx + 0.42f, 0.2f}, {cx + 0.40f, 0.3f}, {cx + 0.31f, 0.26f}});
            },
            0xC9D1DCFFu);
        fill(
            [&](Vec2 p) {
                return Sdf::Polygon(p, {{cx + 0.29f, 0.03f}, {cx + 0.33f, 0.03f}, {cx + 0.31f, 0.13f}});
            },
            0xC9D1DCFFu);
    }

    // Long hair of the queen falls behind the shoulders.
    if (rank == 1)
        fill([&](Vec2 p) { return Sdf::Ellipse(p, {cx, 0.52f}, 0.2f, 0.24f); }, 0x6B3E1FFFu);

    // Mantle over the shoulders, a tunic down the front, fur or gold edging, a gold collar.
    auto mantle = [&](Vec2 p) {
        float d = Sdf::Polygon(p, {{cx - 0.13f, 0.63f},
                                   {cx - 0.33f, 0.71f},
                                   {cx - 0.38f, 0.8f},
                                   {cx - 0.39f, 1.1f},
                                   {cx + 0.39f, 1.1f},
                                   {cx + 0.38f, 0.8f},
                                   {cx + 0.33f, 0.71f},
                                   {cx + 0.13f, 0.63f}});
        // Subtracting from the distance grows the shape by 0.025 and rounds its corners.
        return d - 0.025f;
    };
    c.FillWith(c.all(), mantle, [&](Vec2 p) {
        // A row of small gold dots across the shoulders.
        Vec2 q(Sdf::Wrap(p.x - cx + 10.0f, 0.09f) - 0.045f, p.y - 0.86f);
        // Dots start 0.2 from the centre, clear of the tunic and of the fur, whose outer edge is
        // at 0.18.
        if (std::fabs(p.x - cx) > 0.2f && q.length() < 0.017f)
            return ink.gold;
        // The robe darkens downwards, from a factor of 1.08 at y 0.62 to 0.985 at the bottom edge.
        return ColorMath::Shade(ink.robe, 1.08f - 0.25f * (p.y - 0.62f));
    });
    outline(mantle, ink.line, std::max(px * 0.8f, 0.01f));
    // Reaches down to 1.28, so its rounded lower corners fall outside the picture.
    auto tunic = [&](Vec2 p) { return Sdf::Box(p, {cx, 0.98f}, {0.13f, 0.3f}, 0.03f); };
    fill(tunic, ink.second);
    for (int i = 0; i < 3; ++i) {
        Vec2 d(cx, 0.8f + i * 0.085f);
        fill(
            [&](Vec2 p) {
                return Sdf::Polygon(p, {d + Vec2(0, -0.033f), d + Vec2(0.033f, 0), d + Vec2(0, 0.033f),
                                        d + Vec2(-0.033f, 0)});
            },
            ink.gold);
    }
    // Runs once per side with s as the sign. The jack gets a plain gold strip, the queen and king
    // the wider fur.
    for (float s : {-1.0f, 1.0f}) {
        float ex = cx + s * 0.15f;
        if (rank == 0) {
            fill([&](Vec2 p) { return Sdf::Box(p, {ex, 0.93f}, {0.022f, 0.25f}, 0.01f); }, ink.gold);
        } else {
            // Ermine: white fur with dark tails.
            fill([&](Vec2 p) { return Sdf::Box(p, {ex, 0.93f}, {0.03f, 0.25f}, 0.015f); }, 0xFBFAF5FFu);
            for (int i = 0; i < 3; ++i) {
                Vec2 t(ex, 0.78f + i * 0.09f);
                fill([&](Vec2 p) { return Sdf::Ellipse(p, t, 0.008f, 0.017f); }, kDark);
            }
        }
    }
    fill(
        [&](Vec2 p) {
            return Sdf::Union(Sdf::Segment(p, {cx - 0.17f, 0.66f}, {cx, 0.79f}, 0.024f),
                              Sdf::Segment(p, {cx + 0.17f, 0.66f}, {cx, 0.79f}, 0.024f));
        },
        ink.gold);

    // Neck and head.
    fill([&](Vec2 p) { return Sdf::Box(p, {cx, 0.63f}, {0.05f, 0.07f}, 0.02f); }, kSkinShade);
    // Must come before the head, which covers all but a fringe at the top and sides.
    if (rank == 0) {
        // Short hair behind the jack's head.
        fill([&](Vec2 p) { return Sdf::Ellipse(p, {cx, 0.42f}, 0.15f, 0.15f); }, 0xB5651DFFu);
    }
    auto head = [&](Vec2 p) { return Sdf::Ellipse(p, {cx, 0.45f}, 0.125f, 0.15f); };
    fill(head, kSkin);
    outline(head, kDark, std::max(px * 0.7f, 0.008f));
    // Face: brows, eyes, nose, mouth, cheeks.
    for (float s : {-1.0f, 1.0f}) {
        fill([&](Vec2 p) { return Sdf::Ellipse(p, {cx + s * 0.05f, 0.44f}, 0.016f, 0.02f); }, kDark);
        fill(
            [&](Vec2 p) {
                return Sdf::Segment(p, {cx + s * 0.025f, 0.405f}, {cx + s * 0.08f, 0.4f}, 0.007f);
            },
            kDark);
        c.Fill(
            c.all(),
            [&](Vec2 p) {
                // Partly transparent and soft-edged, so the skin shows through the blush.
                return Sdf::Circle(p, {cx + s * 0.075f, 0.5f}, 0.025f);
            },
            ColorMath::WithAlpha(0xE57373FFu, 0.45f), 0.02f);
    }
    fill(
        [&](Vec2 p) {
            return Sdf::Segment(p, {cx + 0.005f, 0.45f}, {cx + 0.015f, 0.49f}, 0.006f);
        },
        kSkinShade);
    if (rank == 2) {
        // The king's beard and moustache.
        fill(
            [&](Vec2 p) {
                // The smooth union blends the pointed triangle into the rounded jaw without a
                // crease. The beard covers the mouth area, so the king gets a moustache instead of
                // a mouth.
                return Sdf::SmoothUnion(
                    Sdf::Polygon(p, {{cx - 0.125f, 0.47f}, {cx + 0.125f, 0.47f}, {cx, 0.7f}}),
                    Sdf::Ellipse(p, {cx, 0.545f}, 0.12f, 0.08f), 0.03f);
            },
            0xEDE6DAFFu);
        fill([&](Vec2 p) { return Sdf::Ellipse(p, {cx, 0.52f}, 0.07f, 0.018f); }, 0xCFC6B8FFu);
    } else {
        // The two angles add up to about pi, which makes the smile symmetric about the centre
        // line.
        fill([&](Vec2 p) { return Sdf::Arc(p, {cx, 0.5f}, 0.035f, 0.5f, 2.64f, 0.012f); }, 0xB23A3AFFu);
    }
    if (rank == 1) {
        // The queen's hair framing her face.
        fill(
            [&](Vec2 p) {
                // Cutting a lower, narrower ellipse out of the hair leaves a crescent over the
                // forehead and down the sides, with the face open.
                float d = Sdf::Ellipse(p, {cx, 0.4f}, 0.15f, 0.13f);
                return Sdf::Subtract(d, Sdf::Ellipse(p, {cx, 0.47f}, 0.115f, 0.13f));
            },
            0x6B3E1FFFu);
    }

    // Headwear.
    if (rank == 2) {
        auto crown = [&](Vec2 p) {
            return Sdf::Polygon(p, {{cx - 0.14f, 0.33f},
                                    {cx - 0.15f, 0.15f},
                                    {cx - 0.075f, 0.24f},
                                    {cx, 0.12f},
                                    {cx + 0.075f, 0.24f},
                                    {cx + 0.15f, 0.15f},
                                    {cx + 0.14f, 0.33f}});
        };
        fill(crown, ink.gold);
        outline(crown, ColorMath::Shade(ink.gold, 0.6f), std::max(px * 0.7f, 0.007f));
        for (float x : {-0.15f, 0.0f, 0.15f}) {
            // The middle point of the crown is higher than the outer ones, and each ball has to
            // sit on its tip.
            float y = x == 0 ? 0.12f : 0.15f;
            fill([&](Vec2 p) { return Sdf::Circle(p, {cx + x, y}, 0.022f); }, ink.gold);
        }
        fill([&](Vec2 p) { return Sdf::Circle(p, {cx, 0.285f}, 0.026f); }, ink.second);
    } else if (rank == 1) {
        auto tiara = [&](Vec2 p) {
            float band = Sdf::Box(p, {cx, 0.295f}, {0.12f, 0.025f}, 0.02f);
            return Sdf::Union(band, Sdf::Circle(p, {cx, 0.25f}, 0.05f));
        };
        fill(tiara, ink.gold);
        fill([&](Vec2 p) { return Sdf::Circle(p, {cx, 0.25f}, 0.026f); }, ink.second);
        for (float x : {-0.085f, 0.085f})
            fill([&](Vec2 p) { return Sdf::Circle(p, {cx + x, 0.265f}, 0.018f); }, ink.gold);
    } else {
        // The jack's cap with a feather.
        const Vec2 tilt = Vec2::Turn(0.5f);
        fill(
            [&](Vec2 p) {
                // Moving the feather's centre to the origin and turning the point lets a plain
                // upright ellipse appear tilted. The cap is drawn afterwards and hides the
                // feather's lower end.
                Vec2 q = (p - Vec2(cx + 0.1f, 0.2f)).turned(tilt);
                return Sdf::Ellipse(q, {0, 0}, 0.13f, 0.03f);
            },
            ink.gold);
        auto cap = [&](Vec2 p) {
            float d = Sdf::Ellipse(p, {cx, 0.34f}, 0.16f, 0.09f);
            // Keeps only the ellipse above y 0.34; the band drawn next, from 0.32 to 0.36, covers
            // the flat cut.
            return Sdf::Intersect(d, p.y - 0.34f);
        };
        fill(cap, ink.second);
        fill([&](Vec2 p) { return Sdf::Box(p, {cx, 0.34f}, {0.165f, 0.02f}, 0.015f); }, ink.robe);
    }
    // The panel's frame last, so nothing spills over it.
    outline(panel, ink.line, line);
    return c.Take();
}

}  // namespace art
