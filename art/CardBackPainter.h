#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the card backs ("card_back"): a rounded card with a white margin around a patterned panel.
//   0 blue lattice, 1 red diamonds, 2 green medallion, 3 black and gold sunburst, 4 purple waves,
//   5 teal stars.
class CardBackPainter {
  public:
    static constexpr int kCount = 6;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
