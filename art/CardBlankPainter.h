#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the empty card that a face is drawn on ("card_blank"): a rounded card with its edge and
// border, one per paper style. Several face designs share a blank.
//   0 white with a grey edge, 1 vintage cream with a double border, 2 night navy, 3 plain white.
class CardBlankPainter {
  public:
    static constexpr int kWhite = 0, kCream = 1, kNight = 2, kPlain = 3;
    static constexpr int kCount = 4;
    // Corner radius of every card picture, as a fraction of the card's width.
    static constexpr float kCornerRadius = 0.07f;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
