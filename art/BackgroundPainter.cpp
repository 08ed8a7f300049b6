/*
 * Paints a full-screen background as a radial gradient with one faint pattern mixed over it,
 * chosen by index. Each pixel's colour is computed from its position alone, which lets the canvas
 * share the rows among threads. The design box is 1 unit high and as wide as the aspect ratio, so
 * a wider picture shows more of a pattern instead of stretching it.
 */
#include "art/BackgroundPainter.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/SuitShape.h"

namespace art {

engine::Picture BackgroundPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    // Must come before the tone table is read, since index is used there unchecked.
    if (index < 0 || index >= kCount)
        return {};
    Canvas c = Canvas::FitHeight(pixelWidth, pixelHeight);
    const float W = c.width(), px = c.pixel();
    const Vec2 centre(W / 2, 0.45f);
    // 0.36 is 0.6 squared, while the farthest corner is only 0.55 below the centre. So r stays
    // under 1 across the picture, and the factor 1 - r used for the rays cannot turn negative.
    const float reach = std::sqrt(W * W / 4 + 0.36f);
    struct Tones {
        uint32_t inner, outer;
    };
    static constexpr Tones kTones[kCount] = {{0x2E9E5BFFu, 0x0A3A20FFu},
                                             {0x3A6FD8FFu, 0x0D1D4AFFu},
                                             {0xA3302FFFu, 0x37090DFFu},
                                             {0x434957FFu, 0x111317FFu}};
    const Tones& t = kTones[index];
    // Runs on several threads at once: it only reads what it captures, and an added pattern must
    // do the same.
    c.PaintSideBySide(c.all(), [&](Vec2 p) {
        float r = (p - centre).length() / reach;
        uint32_t col = ColorMath::Mix(t.inner, t.outer, r * r * 1.1f);
        switch (index) {
            case 0: {
                // Lattice lines lie where a or b is a whole number. The factor 0.7071 turns a
                // distance along x + y into one across the line: x + y = 0.15 gives a = 1.25, then
                // 0.25 * 0.12 * 0.7071 = 0.021.
                float a = (p.x + p.y) / 0.12f, b = (p.x - p.y) / 0.12f;
                float d =
                    std::min(std::fabs(a - std::round(a)), std::fabs(b - std::round(b))) * 0.12f * 0.7071f;
                float line = std::clamp(0.5f - (d - 0.002f) / px, 0.0f, 1.0f);
                return ColorMath::Mix(col, 0xFFFFFFFFu, line * 0.05f);
            }
            case 1: {
                Vec2 q = p - Vec2(W / 2, -0.2f);
                // Swapping the coordinates measures the angle from straight down, so a bright ray
                // falls on the vertical middle line and the others follow every 20 degrees.
                float ang = FastAngle(Vec2(q.y, q.x));
                float ray = std::pow(0.5f + 0.5f * std::cos(ang * 18), 4.0f);
                return ColorMath::Mix(col, 0xFFFFFFFFu, ray * 0.07f * (1 - r));
            }
            case 2: {
                const float cell = 0.16f;
                float cx = std::floor(p.x / cell), cy = std::floor(p.y / cell);
                // One column on moves to the next suit and one row down skips two, so cells
                // sharing a side differ: (3, 1) gives 5 & 3 = 1.
                int suit = (static_cast<int>(cx) + 2 * static_cast<int>(cy)) & 3;
                Vec2 local((p.x - cx * cell) / cell, (p.y - cy * cell) / cell);
                // The suit is drawn at half the cell size about its centre; multiplying by 0.5 *
                // cell brings the distance back to design units for the edge.
                float d = SuitShape::Distance(suit, (local - Vec2(0.5f, 0.5f)) / 0.5f + Vec2(0.5f, 0.5f)) *
                          0.5f * cell;
                float cov = std::clamp(0.5f - d / px, 0.0f, 1.0f);
                return ColorMath::Mix(col, 0x000000FFu, cov * 0.12f);
            }
            default: {
                // Soft round lights from a jittered grid.
                const float cell = 0.22f;
                float light = 0;
                int gx = static_cast<int>(std::floor(p.x / cell)),
                    gy = static_cast<int>(std::floor(p.y / cell));
                // Checking the direct neighbours is enough, because a light's radius stays below
                // 0.55 of a cell.
                for (int j = -1; j <= 1; ++j) {
                    for (int i = -1; i <= 1; ++i) {
                        int x = gx + i, y = gy + j;
                        // One hash gives whether a cell has a light, where, and how big.
                        uint32_t h = Noise::Hash(x, y, 31);
                        // Keeps 116 of the 256 values of the low byte, about 45 percent of the
                        // cells.
                        if ((h & 0xff) > 115)
                            continue;
                        Vec2 at(
                            (static_cast<float>(x) + static_cast<float>((h >> 8) & 0xff) / 256.0f) * cell,
                            (static_cast<float>(y) + static_cast<float>((h >> 16) & 0xff) / 256.0f) * cell);
                        float rad = cell * (0.2f + 0.35f * static_cast<float>(h >> 24) / 256.0f);
                        float d = (p - at).length() / rad;
                        light += d < 1 ? 0.5f * (1 - d * d) + 0.3f : 0;
                    }
                }
                return ColorMath::Mix(col, 0xFFE7B0FFu, std::min(light, 1.0f) * 0.12f);
            }
        }
    });
    return c.Take();
}

}  // namespace art
