#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the suit pips ("pip" 0 club, 1 diamond, 2 heart, 3 spade) in white with a faint shading,
// so one picture per suit serves every face design: the design's suit colour is the draw tint.
class PipPainter {
  public:
    static constexpr int kCount = 4;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
