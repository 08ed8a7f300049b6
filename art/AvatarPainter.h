#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the 84 profile pictures ("avatar"): a head-and-shoulders figure on a coloured ground.
// Indexes 0..3 are the player's own choices, 4..83 the opponents'. Each index mixes a background
// (index mod 12) and a hair style (index mod 7), so no two are alike; skin, hair colour, clothes,
// eyes, mouth and accessories vary on top of that.
class AvatarPainter {
  public:
    static constexpr int kCount = 84;
    static constexpr int kPlayerCount = 4;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
