#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the screen backgrounds ("background"), at any aspect:
//   0 emerald with a faint lattice, 1 royal blue with light rays, 2 maroon with faint suits,
//   3 charcoal with soft bokeh lights.
class BackgroundPainter {
  public:
    static constexpr int kCount = 4;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
