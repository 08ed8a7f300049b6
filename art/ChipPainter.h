#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints stacks of casino chips ("chip"), seen slightly from above. Index k is a stack of
// kHeights[k] chips in mixed colours, scaled to fit the picture.
class ChipPainter {
  public:
    static constexpr int kCount = 6;
    static constexpr int kHeights[kCount] = {1, 2, 3, 5, 7, 10};
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
