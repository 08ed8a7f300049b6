#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the prize wheel ("wheel" 0) and its pointer ("wheel_pointer" 0). The wheel has 12 sectors
// in two alternating colours with gold borders, a rim of lights and a hub; sector k is centred at
// k * 30 degrees clockwise from the top, as the wheel's rest angles assume. The pointer points
// down and sits above the wheel's top.
class WheelPainter {
  public:
    static constexpr int kSectors = 12;
    static constexpr int kWheelCount = 1, kPointerCount = 1;
    static engine::Picture Wheel(int index, int pixelWidth, int pixelHeight);
    static engine::Picture Pointer(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
