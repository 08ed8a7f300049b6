/*
 * Paints a card back from the outside in: grey edge, white margin, patterned panel, thin frame,
 * then a centre ornament for some designs. Pattern gives the panel colour of a point measured from
 * the card's centre, and the panel's shape clips it, so patterns need not care about the border.
 * Ornaments come last and cover the middle of the pattern, whose rings and spokes are sized to
 * leave room for them.
 */
#include "art/CardBackPainter.h"

#include <cmath>
#include <numbers>

#include "art/Canvas.h"
#include "art/CardBlankPainter.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"
#include "art/SuitShape.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Distance (in units) from v to the nearest multiple of period.
float ToGrid(float v, float period) {
    // For v = 0.27 and period 0.2, t is 1.35, the nearest whole number is 1, and the result is
    // 0.35 * 0.2 = 0.07.
    float t = v / period;
    return std::fabs(t - std::round(t)) * period;
}

// Anti-aliased mix of a line colour over a base, given the distance to the line's centre.
uint32_t Line(uint32_t base, uint32_t line, float dist, float halfWidth, float px) {
    // The mix is one half where dist equals halfWidth, and reaches full or none half a pixel to
    // either side.
    return ColorMath::Mix(base, line, std::clamp(0.5f - (dist - halfWidth) / px, 0.0f, 1.0f));
}

// q is relative to the card's centre and may be negative; px is the pixel size used to smooth line
// edges. An index past 4 gets the star pattern.
uint32_t Pattern(int index, Vec2 q, float px) {
    switch (index) {
        case 0: {
            uint32_t c = ColorMath::Mix(0x2A5CC0FFu, 0x173F8CFFu, q.length() / 1.6f);
            float d = std::min(ToGrid(q.x + q.y, 0.2f), ToGrid(q.x - q.y, 0.2f)) * 0.7071f;
            c = Line(c, 0x7FA6F0FFu, d, 0.012f, px);
            // Adding 0.1, half the period, places the thin second lattice midway between the lines
            // of the first.
            float dd = std::min(ToGrid(q.x + q.y + 0.1f, 0.2f), ToGrid(q.x - q.y + 0.1f, 0.2f)) * 0.7071f;
            return Line(c, 0x3C6FD0FFu, dd, 0.005f, px);
        }
        case 1: {
            // Along a and b the slanted diamonds, 0.16 wide and 0.24 high, become unit squares, so
            // parity colours them like a chessboard. Rounding down with floor keeps cells on both
            // sides of zero distinct, where a plain cast would merge them.
            float a = q.x / 0.16f + q.y / 0.24f, b = q.x / 0.16f - q.y / 0.24f;
            int parity = static_cast<int>(std::floor(a)) + static_cast<int>(std::floor(b));
            uint32_t c = (parity & 1) ? 0xB71C1CFFu : 0xD33A32FFu;
            // Small light dots where the diamonds meet.
            Vec2 cell(std::round(a), std::round(b));
            // Inverts the mapping above to find the diamond corner: a = 1, b = 0 gives (0.08,
            // 0.12).
            Vec2 corner((cell.x + cell.y) * 0.08f, (cell.x - cell.y) * 0.12f);
            return Line(c, 0xFFD7C2FFu, (q - corner).length(), 0.018f, px);
        }
        case 2: {
            float r = q.length();
            uint32_t c = ColorMath::Mix(0x23854AFFu, 0x145A30FFu, r / 1.6f);
            float ring = ToGrid(r, 0.12f);
            c = Line(c, 0x2F9C5AFFu, ring, 0.02f, px);
            float ang = FastAngle(q);
            // Multiplying the angle to the nearest of 16 spokes by r turns it into a length, so
            // spokes keep their width as they run outwards. They start beyond 0.45, clear of the
            // medallion.
            float spoke = std::fabs(std::remainder(ang, kPi / 8)) * r;
            return r > 0.45f ? Line(c, 0x2A9052FFu, spoke, 0.008f, px) : c;
        }
        case 3: {
            float ang = FastAngle(q);
            // 4 * kPi is 48 whole periods, so it keeps the argument positive without moving the
            // rays.
            bool ray = Sdf::Wrap(ang + 4 * kPi + kPi / 24, kPi / 12) < kPi / 24;
            uint32_t c = ray ? 0x23252CFFu : 0x15161AFFu;
            float r = q.length();
            c = Line(c, 0xC9A24AFFu, std::fabs(r - 0.42f), 0.01f, px);
            return Line(c, 0xC9A24AFFu, std::fabs(r - 0.48f), 0.005f, px);
        }
        case 4: {
            float v = q.y / 0.14f + 0.35f * std::sin(q.x * 9.0f);
            int band = static_cast<int>(std::floor(v));
            uint32_t c = (band & 1) ? 0x5B3592FFu : 0x46287AFFu;
            // The distance is taken vertically rather than across the wave, so the line looks a
            // little thinner where the wave is steep.
            float edge = std::fabs(v - std::round(v)) * 0.14f;
            return Line(c, 0x8E6BC8FFu, edge, 0.006f, px);
        }
        default: {
            uint32_t c = ColorMath::Mix(0x15807CFFu, 0x0B4F4DFFu, q.length() / 1.6f);
            const float cw = 0.25f, ch = 0.25f;
            float row = std::floor(q.y / ch);
            // Odd rows move by half a tile, 0.125, to stagger the stars. The 10 * cw added below
            // is a whole number of tiles and only keeps the wrapped value positive.
            float shift = Sdf::Wrap(std::fabs(row), 2.0f) * cw / 2;
            Vec2 local(Sdf::Wrap(q.x + shift + 10 * cw, cw) - cw / 2, q.y - (row + 0.5f) * ch);
            float d = Sdf::Star(local, {0, 0}, 0.07f, 0.03f, 5);
            return ColorMath::Mix(c, 0xBFEDE8FFu, std::clamp(0.5f - d / px, 0.0f, 1.0f) * 0.6f);
        }
    }
}

}  // namespace

engine::Picture CardBackPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    Canvas c(pixelWidth, pixelHeight, 2, 3);
    const Vec2 mid(1, 1.5f);
    const float px = c.pixel();
    const float radius = CardBlankPainter::kCornerRadius * 2;
    // The inner lambda copies inset and r, because it outlives the call that receives them.
    auto card = [&](float inset, float r) {
        return [=](Vec2 p) { return Sdf::Box(p, mid, {1 - inset, 1.5f - inset}, r); };
    };
    c.Fill(c.all(), card(0, radius), 0x9AA0A8FFu);
    // Insetting by at least one pixel keeps the grey edge visible on small cards.
    c.Fill(c.all(), card(std::max(px, 0.012f), radius - 0.012f), 0xFCFCFAFFu);
    const float inset = 0.11f;
    c.FillWith(c.all(), card(inset, radius - 0.07f), [&](Vec2 p) { return Pattern(index, p - mid, px); });
    // A thin light frame inside the panel edge.
    const uint32_t frame = index == 3 ? 0xC9A24AFFu : ColorMath::Rgb(0xFFFFFF, 170);
    c.Fill(
        c.all(),
        [&](Vec2 p) { return Sdf::Outline(card(inset + 0.06f, radius - 0.1f)(p), std::max(px, 0.012f)); },
        frame);
    // Centre ornaments.
    if (index == 2) {
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Circle(p, mid, 0.4f); }, 0x0F4A27FFu);
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(Sdf::Circle(p, mid, 0.4f), 0.03f); }, 0xE3C16FFFu);
        // s serves both as suit number and as quarter turn, starting straight above the centre.
        // The point is divided by 0.22 to reach the suit's own scale and the distance multiplied
        // back, so that edge smoothing still works in card units.
        for (int s = 0; s < 4; ++s) {
            Vec2 at = mid + Vec2(0, -0.2f).rotated(s * kPi / 2);
            c.Fill(
                Rect::Around(at, 0.13f, 0.13f),
                [&](Vec2 p) { return SuitShape::Distance(s, (p - at) / 0.22f + Vec2(0.5f, 0.5f)) * 0.22f; },
                0xE3C16FFFu);
        }
    } else if (index == 3) {
        auto gem = [&](Vec2 p) {
            return Sdf::Polygon(
                p, {mid + Vec2(0, -0.3f), mid + Vec2(0.2f, 0), mid + Vec2(0, 0.3f), mid + Vec2(-0.2f, 0)});
        };
        c.Fill(c.all(), gem, 0x15161AFFu);
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(gem(p), 0.025f); }, 0xE3C16FFFu);
        // Adding 0.07 to the distance shrinks the gem before it is outlined, giving a second line
        // inside the first.
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(gem(p) + 0.07f, 0.012f); }, 0xC9A24AFFu);
    } else if (index == 0 || index == 1) {
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Ellipse(p, mid, 0.32f, 0.4f); }, 0xFCFCFAFFu);
        // Smaller than the ellipse beneath by 0.05 in both radii, which leaves a white ring.
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Ellipse(p, mid, 0.27f, 0.35f); },
            index == 0 ? 0x1F4FA8FFu : 0xB71C1CFFu);
        int suit = index == 0 ? SuitShape::kSpade : SuitShape::kHeart;
        c.Fill(
            Rect::Around(mid, 0.2f, 0.2f),
            [&](Vec2 p) { return SuitShape::Distance(suit, (p - mid) / 0.34f + Vec2(0.5f, 0.5f)) * 0.34f; },
            0xFCFCFAFFu);
    }
    return c.Take();
}

}  // namespace art
