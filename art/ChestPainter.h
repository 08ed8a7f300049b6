#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the magic chest ("chest"): 0 closed while it fills, 1 open and full of coins.
class ChestPainter {
  public:
    static constexpr int kEmpty = 0, kFull = 1;
    static constexpr int kCount = 2;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
