/*
 * Paints a stack of chips from the bottom one up, so each chip covers the hidden part of the one
 * below. The size is settled first, so that the whole stack fits the height, and each chip then
 * gets a shaded side, a patterned face if it is on top, and a dark rim.
 */
#include "art/ChipPainter.h"

#include <cmath>
#include <numbers>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace art {

engine::Picture ChipPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    static constexpr uint32_t kColors[5] = {0xD32F2FFFu, 0x1E5BC6FFu, 0x2E9E48FFu, 0x2B2D33FFu, 0x7B3FC4FFu};
    constexpr float kPi = std::numbers::pi_v<float>;
    Canvas c = Canvas::FitHeight(pixelWidth, pixelHeight);
    const float W = c.width(), px = c.pixel();
    const int n = kHeights[index];
    // Chip size: as wide as allowed, then shrunk until the stack fits the height.
    float rx = W * 0.44f;
    // The ellipse's height plus n thicknesses, or r * (0.84 + 0.2n). It is proportional to r, so a
    // single scaling reaches exactly 0.94; ten chips give r of about 0.331.
    auto height = [&](float r) { return 2 * r * 0.42f + static_cast<float>(n) * r * 0.2f; };
    if (height(rx) > 0.94f)
        rx *= 0.94f / height(rx);
    const float ry = rx * 0.42f, th = rx * 0.2f;
    const float cx = W / 2;
    // The centre of the lowest chip's top ellipse; its side then ends at 0.97.
    const float bottom = 0.97f - ry - th;
    for (int k = 0; k < n; ++k) {
        // Steps of two modulo five use all five colours before repeating, so neighbours differ.
        // Index 2 gives 2, 4, 1.
        const uint32_t col = kColors[(k * 2 + index) % 5];
        const float cy = bottom - static_cast<float>(k) * th;
        // Side: the band between the top ellipse and the same ellipse one thickness lower.
        auto side = [&](Vec2 p) {
            float band = Sdf::Intersect(Sdf::Intersect(p.x - cx - rx, cx - rx - p.x),
                                        Sdf::Intersect(p.y - cy - th, cy - p.y));
            return Sdf::Union(Sdf::Ellipse(p, {cx, cy + th}, rx, ry), band);
        };
        c.FillWith(Rect::Around({cx, cy + th / 2}, rx, ry + th), side, [&](Vec2 p) {
            // Edge pixels can lie just outside the chip; without the clamp, 1 - u * u could go
            // negative and the root would be NaN.
            float u = std::clamp((p.x - cx) / rx, -1.0f, 1.0f);
            // Finds the point on the round front seen at this x, so the spots narrow towards the
            // sides.
            float theta = FastAngle(Vec2(u, std::sqrt(1 - u * u)));
            bool spot = Sdf::Wrap(theta * 8 / kPi + 0.25f, 1.0f) < 0.45f;
            uint32_t base = spot ? 0xF4F4F4FFu : col;
            return ColorMath::Shade(base, 0.7f + 0.25f * std::sqrt(1 - u * u));
        });
        auto top = [&](Vec2 p) { return Sdf::Ellipse(p, {cx, cy}, rx, ry); };
        // Only the top chip shows its face; the next chip's side covers each lower one.
        if (k == n - 1)
            c.FillWith(Rect::Around({cx, cy}, rx, ry), top, [&](Vec2 p) {
                // Dividing by the radii turns the ellipse into a unit circle, so the pattern is
                // worked out as if seen from straight above.
                Vec2 q((p.x - cx) / rx, (p.y - cy) / ry);
                float r = q.length();
                float ang = FastAngle(q);
                // Eight spots per full turn, each 45% of its period. The 8.25 keeps the value
                // positive even at an angle of -pi, where it is 4.25.
                bool spot = r > 0.78f && Sdf::Wrap(ang * 4 / kPi + 8.25f, 1.0f) < 0.45f;
                uint32_t base = spot ? 0xF7F7F7FFu : col;
                if (r < 0.6f)
                    base = ColorMath::Shade(col, 1.2f);
                // Tested last so that the white ring wins over both the lighter centre and the
                // plain colour.
                if (std::fabs(r - 0.6f) < 0.035f)
                    base = 0xF7F7F7FFu;
                return base;
            });
        c.Fill(
            Rect::Around({cx, cy}, rx, ry),
            [&](Vec2 p) { return Sdf::Outline(top(p), std::max(px * 0.8f, 0.006f)); },
            ColorMath::Shade(col, 0.55f));
    }
    return c.Take();
}

}  // namespace art
