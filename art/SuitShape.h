#pragma once
#include "art/Vec2.h"

namespace art {

// The four suit symbols as distance functions in a unit box (0..1 on both axes, y down), each
// filling the box with a small margin. Suits are numbered as the face lists order them: 0 club,
// 1 diamond, 2 heart, 3 spade.
class SuitShape {
  public:
    static constexpr int kClub = 0, kDiamond = 1, kHeart = 2, kSpade = 3;
    // Signed distance to the suit's outline; an unknown suit is never inside.
    static float Distance(int suit, Vec2 p);

  private:
    static float Heart(Vec2 p, bool upsideDown, float lobeY);
    static float Stem(Vec2 p, float top);
};

}  // namespace art
