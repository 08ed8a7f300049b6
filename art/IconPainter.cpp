/*
 * Paints icons from distance functions laid out in a unit box with y pointing down. Paint picks
 * one of two routes: a plain icon is a single distance from Glyph, filled once in white, while a
 * coloured icon goes to Coloured, which stacks several fills on the canvas. Both routes use the
 * same offset to centre the unit box on a canvas that is not square. Shapes are combined by union,
 * subtraction and intersection of distances, where negative means inside.
 */
#include "art/IconPainter.h"

#include <cmath>
#include <numbers>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Full stroke width; Sdf::Segment takes a radius, so it is halved at each use.
constexpr float kLine = 0.09f;

// Subtracting 0.02 from the distance grows the outline by that much and rounds its corners.
float Speaker(Vec2 p) {
    return Sdf::Polygon(p, {{0.12f, 0.38f},
                            {0.28f, 0.38f},
                            {0.5f, 0.18f},
                            {0.5f, 0.82f},
                            {0.28f, 0.62f},
                            {0.12f, 0.62f}}) -
           0.02f;
}

// A disc with eight teeth and a hole. The turns are static so the trigonometry runs once, not for
// every pixel.
float Gear(Vec2 p) {
    static const Vec2 kTurns[8] = {
        Vec2::Turn(0),    Vec2::Turn(-kPi / 4),     Vec2::Turn(-kPi / 2),     Vec2::Turn(-3 * kPi / 4),
        Vec2::Turn(-kPi), Vec2::Turn(-5 * kPi / 4), Vec2::Turn(-3 * kPi / 2), Vec2::Turn(-7 * kPi / 4)};
    const Vec2 m(0.5f, 0.5f);
    float d = Sdf::Circle(p, m, 0.3f);
    for (int k = 0; k < 8; ++k) {
        // The sample point is turned instead of the tooth, so one upright box at the top serves
        // all eight. It spans y 0.06 to 0.24 and the disc starts at 0.2, so tooth and disc overlap
        // without a seam.
        Vec2 q = m + (p - m).turned(kTurns[k]);
        d = Sdf::Union(d, Sdf::Box(q, {0.5f, 0.15f}, {0.075f, 0.09f}, 0.025f));
    }
    return Sdf::Subtract(d, Sdf::Circle(p, m, 0.12f));
}

// Gives the signed distance from p to the icon's shape, with p already moved into the unit box. A
// new white icon needs only a case here, because Paint sends unlisted indices this way.
float Glyph(int index, Vec2 p) {
    const Vec2 m(0.5f, 0.5f);
    switch (index) {
        case IconPainter::kSoundOn:
            // Angle 0 points right, so both arcs open away from the speaker, about 46 degrees to
            // each side of the axis.
            return Sdf::Union(Speaker(p),
                              Sdf::Union(Sdf::Arc(p, {0.5f, 0.5f}, 0.17f, -0.8f, 0.8f, 0.075f),
                                         Sdf::Arc(p, {0.5f, 0.5f}, 0.33f, -0.85f, 0.85f, 0.075f)));
        case IconPainter::kSoundOff:
            return Sdf::Union(Speaker(p),
                              Sdf::Union(Sdf::Segment(p, {0.62f, 0.37f}, {0.86f, 0.63f}, 0.045f),
                                         Sdf::Segment(p, {0.86f, 0.37f}, {0.62f, 0.63f}, 0.045f)));
        case IconPainter::kSettings:
            return Gear(p);
        case IconPainter::kBack:
            return Sdf::Union(Sdf::Segment(p, {0.24f, 0.5f}, {0.8f, 0.5f}, kLine / 2),
                              Sdf::Union(Sdf::Segment(p, {0.24f, 0.5f}, {0.48f, 0.26f}, kLine / 2),
                                         Sdf::Segment(p, {0.24f, 0.5f}, {0.48f, 0.74f}, kLine / 2)));
        case IconPainter::kClose:
            return Sdf::Union(Sdf::Segment(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.055f),
                              Sdf::Segment(p, {0.76f, 0.24f}, {0.24f, 0.76f}, 0.055f));
        case IconPainter::kCheck:
            return Sdf::Union(Sdf::Segment(p, {0.18f, 0.52f}, {0.41f, 0.75f}, 0.055f),
                              Sdf::Segment(p, {0.41f, 0.75f}, {0.82f, 0.27f}, 0.055f));
        case IconPainter::kInfo:
            return Sdf::Union(Sdf::Outline(Sdf::Circle(p, m, 0.4f), 0.07f),
                              Sdf::Union(Sdf::Circle(p, {0.5f, 0.3f}, 0.06f),
                                         Sdf::Segment(p, {0.5f, 0.46f}, {0.5f, 0.72f}, 0.045f)));
        case IconPainter::kShare: {
            Vec2 a(0.72f, 0.24f), b(0.28f, 0.5f), c(0.72f, 0.76f);
            float d = Sdf::Union(Sdf::Segment(p, a, b, 0.035f), Sdf::Segment(p, b, c, 0.035f));
            // The discs are joined to the links last, but union has no order, so the sequence does
            // not change the shape.
            for (Vec2 q : {a, b, c})
                d = Sdf::Union(d, Sdf::Circle(p, q, 0.11f));
            return d;
        }
        case IconPainter::kPlus:
            return Sdf::Union(Sdf::Segment(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.06f),
                              Sdf::Segment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.06f));
        case IconPainter::kMinus:
            return Sdf::Segment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.06f);
        case IconPainter::kHome: {
            float roof = Sdf::Polygon(p, {{0.5f, 0.13f}, {0.9f, 0.5f}, {0.1f, 0.5f}}) - 0.02f;
            float body = Sdf::Box(p, {0.5f, 0.66f}, {0.26f, 0.2f}, 0.02f);
            // The doorway reaches y 0.88 while the body ends at 0.86. The overshoot makes the cut
            // open at the bottom instead of leaving a sliver of wall.
            return Sdf::Subtract(Sdf::Union(roof, body), Sdf::Box(p, {0.5f, 0.76f}, {0.07f, 0.12f}, 0.02f));
        }
        case IconPainter::kLock: {
            float body = Sdf::Box(p, {0.5f, 0.66f}, {0.28f, 0.21f}, 0.05f);
            // With y down, pi to 2 pi is the upper half circle. The legs start at its ends, x =
            // 0.5 -/+ 0.17, and their radius 0.04 is half the arc's thickness of 0.08, so the
            // joints are smooth. They run to 0.5, past the body's top at 0.45.
            float shackle = Sdf::Union(Sdf::Arc(p, {0.5f, 0.38f}, 0.17f, kPi, 2 * kPi, 0.08f),
                                       Sdf::Union(Sdf::Segment(p, {0.33f, 0.38f}, {0.33f, 0.5f}, 0.04f),
                                                  Sdf::Segment(p, {0.67f, 0.38f}, {0.67f, 0.5f}, 0.04f)));
            float hole = Sdf::Union(Sdf::Circle(p, {0.5f, 0.62f}, 0.05f),
                                    Sdf::Segment(p, {0.5f, 0.62f}, {0.5f, 0.74f}, 0.022f));
            // The keyhole is cut from the body alone, before the shackle is added.
            return Sdf::Union(Sdf::Subtract(body, hole), shackle);
        }
        case IconPainter::kVideo: {
            float cam = Sdf::Box(p, {0.4f, 0.5f}, {0.28f, 0.22f}, 0.06f);
            // Grown by 0.02, the left end at 0.7 meets the camera body, whose right edge is 0.4 +
            // 0.28 = 0.68.
            float lens = Sdf::Polygon(p, {{0.7f, 0.46f}, {0.9f, 0.3f}, {0.9f, 0.7f}, {0.7f, 0.54f}}) - 0.02f;
            float play = Sdf::Polygon(p, {{0.32f, 0.38f}, {0.5f, 0.5f}, {0.32f, 0.62f}});
            return Sdf::Subtract(Sdf::Union(cam, lens), play);
        }
        case IconPainter::kHelp:
            // The hook starts at the left, passes over the top and ends 0.4 pi past the right,
            // near (0.55, 0.50), where the short stem takes over. Arc thickness 0.1 and segment
            // radius 0.05 give the same stroke width.
            return Sdf::Union(Sdf::Union(Sdf::Arc(p, {0.5f, 0.34f}, 0.17f, kPi, 2.4f * kPi, 0.1f),
                                         Sdf::Segment(p, {0.54f, 0.5f}, {0.5f, 0.6f}, 0.05f)),
                              Sdf::Circle(p, {0.5f, 0.79f}, 0.065f));
        case IconPainter::kUser: {
            float head = Sdf::Circle(p, {0.5f, 0.33f}, 0.17f);
            // p.y - 0.86 is negative above that line, so the intersection keeps the shoulders from
            // y 0.58 to 0.86 and drops the rest of the ellipse.
            float body = Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.9f}, 0.34f, 0.32f), p.y - 0.86f);
            return Sdf::Union(head, body);
        }
        case IconPainter::kShop: {
            float basket =
                Sdf::Polygon(p, {{0.2f, 0.28f}, {0.88f, 0.28f}, {0.78f, 0.6f}, {0.3f, 0.6f}}) - 0.02f;
            float handle = Sdf::Segment(p, {0.06f, 0.18f}, {0.2f, 0.2f}, 0.04f);
            float rail = Sdf::Segment(p, {0.2f, 0.2f}, {0.32f, 0.66f}, 0.035f);
            float base = Sdf::Segment(p, {0.32f, 0.68f}, {0.78f, 0.68f}, 0.03f);
            float wheels =
                Sdf::Union(Sdf::Circle(p, {0.36f, 0.82f}, 0.07f), Sdf::Circle(p, {0.72f, 0.82f}, 0.07f));
            return Sdf::Union(Sdf::Union(basket, handle), Sdf::Union(Sdf::Union(rail, base), wheels));
        }
        case IconPainter::kTimer: {
            // The ring sits below the middle of the box to leave room for the knob, and the hands
            // start from this same centre.
            Vec2 c(0.5f, 0.56f);
            float ring = Sdf::Outline(Sdf::Circle(p, c, 0.34f), 0.075f);
            float hands = Sdf::Union(Sdf::Segment(p, c, {0.5f, 0.36f}, 0.035f),
                                     Sdf::Segment(p, c, {0.64f, 0.56f}, 0.035f));
            float knob = Sdf::Box(p, {0.5f, 0.12f}, {0.09f, 0.04f}, 0.02f);
            return Sdf::Union(Sdf::Union(ring, hands), knob);
        }
        case IconPainter::kEdit: {
            static const Vec2 kTilt = Vec2::Turn(-kPi / 4);
            // The pencil is described upright in q; turning the sample point about the middle of
            // the box tilts the whole drawing.
            Vec2 q = m + (p - m).turned(kTilt);
            float body = Sdf::Box(q, {0.5f, 0.42f}, {0.1f, 0.3f}, 0.02f);
            // The body ends at 0.72 and the tip starts at 0.74, which leaves a thin line between
            // them.
            float tip = Sdf::Polygon(q, {{0.4f, 0.74f}, {0.6f, 0.74f}, {0.5f, 0.92f}});
            float band = Sdf::Box(q, {0.5f, 0.2f}, {0.1f, 0.025f}, 0.0f);
            return Sdf::Subtract(Sdf::Union(body, tip), band);
        }
        case IconPainter::kExit: {
            // Taking the inner box from the outer one leaves a frame 0.08 thick: 0.22 - 0.14
            // across and 0.36 - 0.28 down.
            float door = Sdf::Subtract(Sdf::Box(p, {0.34f, 0.5f}, {0.22f, 0.36f}, 0.04f),
                                       Sdf::Box(p, {0.34f, 0.5f}, {0.14f, 0.28f}, 0.02f));
            float gap = Sdf::Box(p, {0.56f, 0.5f}, {0.05f, 0.14f}, 0.0f);
            float arrow = Sdf::Union(Sdf::Segment(p, {0.38f, 0.5f}, {0.86f, 0.5f}, 0.045f),
                                     Sdf::Union(Sdf::Segment(p, {0.86f, 0.5f}, {0.7f, 0.34f}, 0.045f),
                                                Sdf::Segment(p, {0.86f, 0.5f}, {0.7f, 0.66f}, 0.045f)));
            return Sdf::Union(Sdf::Subtract(door, gap), arrow);
        }
        case IconPainter::kGlobe: {
            float d = Sdf::Outline(Sdf::Circle(p, m, 0.38f), 0.06f);
            d = Sdf::Union(d, Sdf::Outline(Sdf::Ellipse(p, m, 0.16f, 0.38f), 0.05f));
            d = Sdf::Union(d, Sdf::Segment(p, {0.12f, 0.5f}, {0.88f, 0.5f}, 0.025f));
            // The parallels are arcs of large circles. This one peaks at y = 1.05 - 0.78 = 0.27,
            // the next one bottoms out at -0.05 + 0.78 = 0.73. Intersecting with the disc removes
            // the parts that would run outside the globe.
            d = Sdf::Union(d, Sdf::Intersect(Sdf::Outline(Sdf::Circle(p, {0.5f, 1.05f}, 0.78f), 0.045f),
                                             Sdf::Circle(p, m, 0.38f)));
            d = Sdf::Union(d, Sdf::Intersect(Sdf::Outline(Sdf::Circle(p, {0.5f, -0.05f}, 0.78f), 0.045f),
                                             Sdf::Circle(p, m, 0.38f)));
            return d;
        }
        case IconPainter::kCards: {
            // Here kBack is the turn of the rear card, not the icon index of the same name.
            static const Vec2 kBack = Vec2::Turn(0.3f), kFront = Vec2::Turn(-0.2f);
            // Moving each card's centre to m before testing lets both use the same box, each with
            // its own tilt.
            Vec2 back = m + (p - Vec2(0.42f, 0.5f)).turned(kBack);
            Vec2 front = m + (p - Vec2(0.58f, 0.52f)).turned(kFront);
            float b = Sdf::Box(back, m, {0.2f, 0.3f}, 0.05f);
            float f = Sdf::Box(front, m, {0.2f, 0.3f}, 0.05f);
            // The front card is cut out of the back one with a small gap.
            return Sdf::Union(Sdf::Subtract(b, f - 0.05f), f);
        }
        case IconPainter::kMenu: {
            // A huge distance is the empty shape: union with it leaves the other operand
            // unchanged.
            float d = 1e9f;
            for (float y : {0.27f, 0.5f, 0.73f})
                d = Sdf::Union(d, Sdf::Segment(p, {0.2f, y}, {0.8f, y}, 0.055f));
            return d;
        }
        // Far outside everywhere, so nothing is painted. The coloured icons would end here if
        // Paint failed to route them to Coloured.
        default:
            return 1e9f;
    }
}

// Paints a multi-coloured icon straight onto the canvas. Fills are laid from back to front, so
// swapping two overlapping ones changes the picture. An index without a case leaves the canvas
// untouched.
void Coloured(Canvas& c, int index, Vec2 off) {
    // Wraps a unit-box shape so that it accepts canvas points. The colour functions are not
    // wrapped and receive raw canvas points, so they must subtract off themselves.
    auto at = [&](auto f) { return [=](Vec2 p) { return f(p - off); }; };
    switch (index) {
        case IconPainter::kCoin: {
            c.Fill(c.all(), at([](Vec2 p) { return Sdf::Circle(p, {0.5f, 0.5f}, 0.45f); }), 0xB7791FFFu);
            // The face is smaller than the dark disc and sits 0.02 higher, so the rim looks lit
            // from above: it shows 0.01 at the top (0.06 against 0.05) and 0.05 at the bottom
            // (0.90 against 0.95).
            c.FillWith(c.all(), at([](Vec2 p) {
                           return Sdf::Circle(p, {0.5f, 0.48f}, 0.42f);
                       }),
                       [&](Vec2 p) { return ColorMath::Mix(0xFFE27AFFu, 0xE9A825FFu, p.y - off.y); });
            c.Fill(c.all(), at([](Vec2 p) {
                       return Sdf::Outline(Sdf::Circle(p, {0.5f, 0.48f}, 0.33f), 0.03f);
                   }),
                   0xC98A1EFFu);
            c.Fill(c.all(), at([](Vec2 p) {
                       return Sdf::Star(p, {0.5f, 0.49f}, 0.2f, 0.09f, 5);
                   }),
                   0xC98A1EFFu);
            break;
        }
        case IconPainter::kStar: {
            auto star = at([](Vec2 p) { return Sdf::Star(p, {0.5f, 0.54f}, 0.47f, 0.21f, 5) - 0.02f; });
            c.Fill(c.all(), star, 0xC47F12FFu);
            // star already includes the offset, so p is passed as it is. Adding 0.035 shrinks the
            // shape and leaves a border of the darker colour around the gradient.
            c.FillWith(
                c.all(), [&](Vec2 p) { return star(p) + 0.035f; },
                [&](Vec2 p) { return ColorMath::Mix(0xFFE77AFFu, 0xF4A91CFFu, p.y - off.y); });
            break;
        }
        case IconPainter::kGift: {
            c.Fill(c.all(), at([](Vec2 p) {
                       return Sdf::Box(p, {0.5f, 0.67f}, {0.32f, 0.24f}, 0.03f);
                   }),
                   0xE53935FFu);
            // The lid is 0.06 wider than the box on each side and covers its top edge. The ribbon
            // comes next so that it crosses both.
            c.Fill(c.all(), at([](Vec2 p) {
                       return Sdf::Box(p, {0.5f, 0.4f}, {0.38f, 0.08f}, 0.03f);
                   }),
                   0xC62828FFu);
            c.Fill(c.all(), at([](Vec2 p) {
                       return Sdf::Box(p, {0.5f, 0.62f}, {0.06f, 0.3f}, 0.0f);
                   }),
                   0xFFD54FFFu);
            for (float s : {-1.0f, 1.0f}) {
                // s mirrors the bow: it flips both the sideways offset and the tilt, giving one
                // loop on each side of the ribbon.
                const Vec2 tilt = Vec2::Turn(s * 0.5f);
                c.Fill(c.all(), at([s, tilt](Vec2 p) {
                           Vec2 q = (p - Vec2(0.5f + s * 0.12f, 0.24f)).turned(tilt);
                           return Sdf::Outline(Sdf::Ellipse(q, {0, 0}, 0.13f, 0.07f), 0.05f);
                       }),
                       0xFFD54FFFu);
            }
            break;
        }
        case IconPainter::kTrophy: {
            const uint32_t gold = 0xF2B632FFu, dark = 0xC4871AFFu;
            // The handles come first so that the bowl covers their inner halves and only the outer
            // loops show.
            for (float s : {-1.0f, 1.0f}) {
                c.Fill(c.all(), at([s](Vec2 p) {
                           return Sdf::Outline(Sdf::Circle(p, {0.5f + s * 0.27f, 0.34f}, 0.12f), 0.05f);
                       }),
                       dark);
            }
            c.FillWith(
                c.all(), at([](Vec2 p) {
                    // 0.1 - p.y is negative below y = 0.1, so the cut gives the bowl a flat rim
                    // there; the ellipse ends at 0.2 + 0.42 = 0.62.
                    float bowl = Sdf::Intersect(Sdf::Ellipse(p, {0.5f, 0.2f}, 0.28f, 0.42f), 0.1f - p.y);
                    return bowl;
                }),
                [&](Vec2 p) { return ColorMath::Mix(0xFFE27AFFu, gold, (p.x - off.x) * 1.5f); });
            // The stem spans 0.57 to 0.77, overlapping the bowl above and the foot below, so no
            // gap opens between them.
            c.Fill(c.all(), at([](Vec2 p) { return Sdf::Box(p, {0.5f, 0.67f}, {0.05f, 0.1f}, 0.0f); }), dark);
            c.Fill(c.all(), at([](Vec2 p) {
                       return Sdf::Box(p, {0.5f, 0.83f}, {0.2f, 0.07f}, 0.03f);
                   }),
                   gold);
            break;
        }
        case IconPainter::kDiamond: {
            // The girdle runs from a to d at y 0.38, b and c2 form the flat top, and e is the
            // bottom point. The name c is taken by the canvas.
            const Vec2 a(0.1f, 0.38f), b(0.3f, 0.16f), c2(0.7f, 0.16f), d(0.9f, 0.38f), e(0.5f, 0.88f);
            // The whole stone is laid down first, then the crown and the two inner facets repaint
            // parts of it. All facets share corners with the outline, so moving one point means
            // moving its copies too.
            c.Fill(c.all(), at([=](Vec2 p) { return Sdf::Polygon(p, {a, b, c2, d, e}); }), 0x29B6F6FFu);
            c.Fill(c.all(), at([=](Vec2 p) { return Sdf::Polygon(p, {a, b, c2, d}); }), 0x81D4FAFFu);
            c.Fill(c.all(), at([=](Vec2 p) {
                       return Sdf::Polygon(p, {{0.3f, 0.38f}, {0.5f, 0.16f}, {0.7f, 0.38f}});
                   }),
                   0xE1F5FEFFu);
            c.Fill(c.all(), at([=](Vec2 p) {
                       return Sdf::Polygon(p, {{0.3f, 0.38f}, {0.7f, 0.38f}, e});
                   }),
                   0x4FC3F7FFu);
            break;
        }
        default:
            break;
    }
}

}  // namespace

engine::Picture IconPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    // Half of what the canvas has beyond one unit on each axis. On a canvas 2 wide and 1 high this
    // is (0.5, 0), which puts the icon in the middle.
    const Vec2 off((c.width() - 1) / 2, (c.height() - 1) / 2);
    // These cases must match those in Coloured. A coloured icon missing here would reach Glyph and
    // come out blank.
    switch (index) {
        case kCoin:
        case kStar:
        case kGift:
        case kTrophy:
        case kDiamond:
            Coloured(c, index, off);
            break;
        default:
            c.Fill(
                c.all(), [&](Vec2 p) { return Glyph(index, p - off); }, kWhite);
            break;
    }
    return c.Take();
}

}  // namespace art
