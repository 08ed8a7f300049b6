/*
 * Renders sprites into plain pictures on the CPU and arranges them in grids. Faces and Kind build
 * sprite lists for Grid, which calls Render for each cell; Render asks the registry for a raster
 * picture or, for a composite, hands its parts to DrawOps. DrawOps draws text with the stroke font
 * and blends painted parts through Blit, which reads its source through Sample. The kinds must be
 * in the registry before any of this is called.
 */
#include "art/ArtSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/CardFaceComposer.h"
#include "art/StrokeFont.h"

namespace art {

namespace {

uint32_t Sample(const engine::Picture& src, float x, float y, const engine::Color& tint) {
    // Bilinear on premultiplied channels, so transparent edges do not darken.
    x -= 0.5f;
    y -= 0.5f;
    // Pixel centres lie at .5, so after the half-pixel shift x = 3.5 becomes 3.0 and takes pixel 3
    // alone, while x = 4.0 becomes 3.5 and mixes pixels 3 and 4 equally.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            // Neighbours beyond the border repeat the edge pixel, which keeps the reads inside the
            // picture.
            int sx = std::clamp(ix + i, 0, src.width() - 1), sy = std::clamp(iy + j, 0, src.height() - 1);
            float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            uint32_t p = src.at(sx, sy);
            float a = static_cast<float>(p & 0xff) / 255.0f;
            acc[0] += wgt * a * static_cast<float>(p >> 24);
            acc[1] += wgt * a * static_cast<float>((p >> 16) & 0xff);
            acc[2] += wgt * a * static_cast<float>((p >> 8) & 0xff);
            acc[3] += wgt * a;
        }
    }
    // With no coverage there is no colour to recover, and the division below would be by zero.
    if (acc[3] <= 0)
        return 0;
    auto ch = [&](float v, float t) {
        // Dividing by the summed alpha undoes the premultiplication before the tint is applied;
        // the added 0.5 rounds to nearest.
        return static_cast<uint32_t>(std::clamp(v / acc[3] * t, 0.0f, 255.0f) + 0.5f);
    };
    uint32_t alpha = static_cast<uint32_t>(std::clamp(acc[3] * tint.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    return (ch(acc[0], tint.r) << 24) | (ch(acc[1], tint.g) << 16) | (ch(acc[2], tint.b) << 8) | alpha;
}

// Walks the destination pixels and looks up the source point for each, so a turned picture gets no
// holes. The turn is about the centre of the source's box, in degrees.
void Blit(engine::Picture& dst, const engine::Picture& src, int bx, int by, const engine::Color& tint,
          float rotation) {
    const float cx = static_cast<float>(bx) + static_cast<float>(src.width()) / 2;
    const float cy = static_cast<float>(by) + static_cast<float>(src.height()) / 2;
    // The sign is negative because the mapping runs from destination back to source. At 90
    // degrees, the pixel just right of the centre reads the source just above it, which is a
    // clockwise turn with y growing downwards.
    const float rad = -rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    // Half the diagonal covers the picture at any angle, plus one pixel for rounding: 300 by 400
    // gives 251.
    const float reach = std::hypot(static_cast<float>(src.width()), static_cast<float>(src.height())) / 2 + 1;
    // Whole turns such as 360 count as straight too, and then the exact box is used.
    const bool straight = std::fabs(std::remainder(rotation, 360.0f)) < 0.01f;
    int x0 = straight ? bx : static_cast<int>(cx - reach),
        x1 = straight ? bx + src.width() : static_cast<int>(cx + reach);
    int y0 = straight ? by : static_cast<int>(cy - reach),
        y1 = straight ? by + src.height() : static_cast<int>(cy + reach);
    // Clipping to the destination lets parts hang over its edges.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dst.width());
    y1 = std::min(y1, dst.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            float sx = dx * c - dy * s + static_cast<float>(src.width()) / 2;
            float sy = dx * s + dy * c + static_cast<float>(src.height()) / 2;
            if (sx < 0 || sy < 0 || sx > static_cast<float>(src.width()) ||
                sy > static_cast<float>(src.height()))
                continue;
            uint32_t p = Sample(src, sx, sy, tint);
            if (p & 0xff)
                dst.blend(x, y, p);
        }
    }
}

}  // namespace

void ArtSheet::DrawOps(engine::Picture& dst, const std::vector<engine::DrawOp>& ops, int x, int y, int w,
                       int h) {
    const auto& registry = engine::SpriteRegistry::Get();
    for (const engine::DrawOp& op : ops) {
        // Both edges are rounded, rather than one edge and a width, so parts that share an edge
        // meet without a gap. In a box 101 wide at x = 0, parts 0 to 0.5 and 0.5 to 1 cover 0..51
        // and 51..101.
        int x0 = x + static_cast<int>(std::lround(op.x * static_cast<float>(w)));
        int y0 = y + static_cast<int>(std::lround(op.y * static_cast<float>(h)));
        int x1 = x + static_cast<int>(std::lround((op.x + op.w) * static_cast<float>(w)));
        int y1 = y + static_cast<int>(std::lround((op.y + op.h) * static_cast<float>(h)));
        if (op.kind == engine::DrawOp::Kind::Text) {
            StrokeFont::Draw(dst, op.text, static_cast<float>(x0), static_cast<float>(y0),
                             static_cast<float>(x1 - x0), static_cast<float>(y1 - y0), op.tint.ToRgba8(),
                             op.bold, op.rotation);
            continue;
        }
        engine::Picture part = registry.Paint(op.part, x1 - x0, y1 - y0);
        if (!part.empty())
            Blit(dst, part, x0, y0, op.tint, op.rotation);
    }
}

engine::Picture ArtSheet::Render(const engine::Sprite& sprite, int pixelWidth, int pixelHeight) {
    const auto& registry = engine::SpriteRegistry::Get();
    if (!registry.IsComposite(sprite.kind))
        return registry.Paint(sprite, pixelWidth, pixelHeight);
    // Starts fully transparent, with negative sizes raised to 0, so areas that no part covers stay
    // clear.
    engine::Picture out(std::max(0, pixelWidth), std::max(0, pixelHeight), 0);
    DrawOps(out, registry.Compose(sprite), 0, 0, pixelWidth, pixelHeight);
    return out;
}

engine::Picture ArtSheet::Grid(const std::vector<engine::Sprite>& sprites, int cellWidth, int cellHeight,
                               int columns, uint32_t background) {
    columns = std::max(1, columns);
    // The gap is a sixteenth of the cell width, 10 for a cell of 160, and at least 2.
    const int gap = std::max(2, cellWidth / 16);
    const int count = static_cast<int>(sprites.size());
    // Rounds up, so 52 sprites in 13 columns need 4 rows and 53 need 5. An empty list still gets a
    // sheet one row high.
    const int rows = (count + columns - 1) / columns;
    engine::Picture sheet(gap + columns * (cellWidth + gap), gap + std::max(rows, 1) * (cellHeight + gap),
                          background);
    for (int i = 0; i < count; ++i) {
        engine::Picture pic = Render(sprites[static_cast<size_t>(i)], cellWidth, cellHeight);
        // In 13 columns, sprite 15 goes to column 2 of row 1, both counted from 0.
        int ox = gap + (i % columns) * (cellWidth + gap), oy = gap + (i / columns) * (cellHeight + gap);
        // The loops follow the picture's own size, so an empty picture leaves its cell showing the
        // background.
        for (int y = 0; y < pic.height(); ++y) {
            for (int x = 0; x < pic.width(); ++x)
                sheet.blend(ox + x, oy + y, pic.at(x, y));
        }
    }
    return sheet;
}

engine::Picture ArtSheet::Faces(int design, int cardWidth, int cardHeight) {
    std::vector<engine::Sprite> sprites;
    for (int i = 0; i < CardFaceComposer::kFaceCount; ++i) {
        // The name has to match the one ArtLibrary::FaceKind builds, since the registry is
        // searched by it.
        sprites.push_back({"card_face_" + std::to_string(design), i, static_cast<float>(cardWidth),
                           static_cast<float>(cardHeight)});
    }
    return Grid(sprites, cardWidth, cardHeight, 13, 0x1F6B3AFFu);
}

engine::Picture ArtSheet::Kind(const std::string& kind, int count, int cellWidth, int cellHeight,
                               int columns) {
    std::vector<engine::Sprite> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back({kind, i, static_cast<float>(cellWidth), static_cast<float>(cellHeight)});
    return Grid(sprites, cellWidth, cellHeight, columns, 0x3A3F47FFu);
}

}  // namespace art
