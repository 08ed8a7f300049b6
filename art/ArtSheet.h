#pragma once
#include <string>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteRegistry.h"

namespace art {

// Contact sheets of the registered art, for looking at it without the game: renders raster kinds
// directly and composite kinds by painting their parts, with a small stroke font in place of the
// backend's text. Used by the art tests and when the sheets are written out as PNG files.
class ArtSheet {
  public:
    // Renders one sprite at a pixel size; an unknown kind gives an empty picture.
    static engine::Picture Render(const engine::Sprite& sprite, int pixelWidth, int pixelHeight);
    // Draws composite parts into the pixel box (x, y, w, h) of dst.
    static void DrawOps(engine::Picture& dst, const std::vector<engine::DrawOp>& ops, int x, int y, int w,
                        int h);
    // Lays the sprites out in a grid of cells on a solid background.
    static engine::Picture Grid(const std::vector<engine::Sprite>& sprites, int cellWidth, int cellHeight,
                                int columns, uint32_t background);
    // All 52 faces of one design: 13 columns, one row per suit.
    static engine::Picture Faces(int design, int cardWidth, int cardHeight);
    // Indexes 0..count-1 of one kind.
    static engine::Picture Kind(const std::string& kind, int count, int cellWidth, int cellHeight,
                                int columns);
};

}  // namespace art
