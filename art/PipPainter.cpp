#include "art/PipPainter.h"

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/SuitShape.h"

namespace art {

engine::Picture PipPainter::Paint(int index, int pixelWidth, int pixelHeight) {
    if (index < 0 || index >= kCount)
        return {};
    Canvas c = Canvas::FitShorter(pixelWidth, pixelHeight);
    // The unit box sits centred in a non-square canvas.
    Vec2 off((c.width() - 1) / 2, (c.height() - 1) / 2);
    c.FillWith(
        c.all(), [&](Vec2 p) { return SuitShape::Distance(index, p - off); },
        [&](Vec2 p) {
            // Light from the top left: a gentle fall-off towards the bottom right.
            float t = (p.y - off.y) * 0.8f + (p.x - off.x) * 0.2f;
            return ColorMath::Shade(0xFFFFFFFFu, 1.0f - 0.14f * t);
        });
    return c.Take();
}

}  // namespace art
