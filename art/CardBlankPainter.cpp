/*
 * Paints an empty card face as two nested rounded boxes, an edge colour with a paper gradient on
 * top, and adds border lines for the cream and night papers. Line widths are given in card units
 * but have a lower limit tied to the pixel size, so they do not vanish on small pictures.
 */
#include "art/CardBlankPainter.h"

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Sdf.h"

namespace art {

engine::Picture CardBlankPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    // Design space: a 2 x 3 card.
    Canvas c(pixelWidth, pixelHeight, 2, 3);
    const Vec2 mid(1, 1.5f);
    // The constant is relative to the card's width, which is 2 units here.
    const float radius = kCornerRadius * 2;
    const float px = c.pixel();
    const float edge = std::max(px, 0.012f);
    auto card = [&](float inset) {
        // Reducing the radius by the inset keeps the inner corners concentric with the outer ones,
        // so the band between them has an even width.
        return [=](Vec2 p) { return Sdf::Box(p, mid, {1 - inset, 1.5f - inset}, radius - inset); };
    };
    struct Paper {
        uint32_t top, bottom, edge;
    };
    static constexpr Paper kPapers[kCount] = {
        {0xFFFFFFFFu, 0xF2F3F5FFu, 0x8C939CFFu},
        {0xF7EEDAFFu, 0xEFE2C6FFu, 0x6B4F2EFFu},
        {0x1E2940FFu, 0x131B2CFFu, 0x6E7FA3FFu},
        {0xFFFFFFFFu, 0xFBFBFBFFu, 0xC5CAD1FFu},
    };
    const Paper& paper = kPapers[index];
    // The edge is the card's own outer band, the paper fills inside it.
    c.Fill(c.all(), card(0), paper.edge);
    c.FillWith(c.all(), card(edge), [&](Vec2 p) {
        uint32_t col = ColorMath::Mix(paper.top, paper.bottom, p.y / 3);
        if (index == kCream) {
            // A faint paper grain.
            float n = Noise::Value(p.x * 40, p.y * 40, 7);
            // The grain only scales brightness slightly around the gradient colour; the fixed seed
            // makes it come out the same on each painting.
            col = ColorMath::Shade(col, 0.97f + 0.05f * n);
        }
        return col;
    });
    if (index == kCream) {
        // A double border close to the edge, outside the corner indexes.
        const uint32_t ink = 0xA8834FFFu;
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(card(0.045f)(p), std::max(px, 0.012f)); }, ink);
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(card(0.07f)(p), std::max(px * 0.7f, 0.006f)); }, ink);
    } else if (index == kNight) {
        c.Fill(
            c.all(), [&](Vec2 p) { return Sdf::Outline(card(0.07f)(p), std::max(px * 0.8f, 0.008f)); },
            0x34456AFFu);
    }
    return c.Take();
}

}  // namespace art
