#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints highlight and celebration pieces: highlight rings ("ring"), soft glows ("glow") and the
// ribbon banner shown when a player declares ("banner").
class EffectPainter {
  public:
    // Ring 0 gold with a soft halo, 1 plain white (to be tinted), 2 soft white glowing ring, 3 the
    // thin outline of a card's place with a faint fill (an empty pile), 4 a card's outline with a soft
    // halo round it and nothing inside, white to be tinted (a card under the mouse), painted
    // kCardGlowPad of its size larger than the card on every side.
    static constexpr int kRingGold = 0, kRingWhite = 1, kRingSoft = 2, kRingCardSlot = 3, kRingCardGlow = 4;
    static constexpr int kRingCount = 5;
    static constexpr float kCardGlowPad = 0.06f;
    // Glow 0 round soft light, 1 a burst of rays; both white, to be tinted.
    static constexpr int kGlowRound = 0, kGlowRays = 1;
    static constexpr int kGlowCount = 2;
    static constexpr int kBannerRed = 0, kBannerBlue = 1, kBannerGreen = 2, kBannerGold = 3;
    static constexpr int kBannerCount = 4;

    static engine::Picture Ring(int index, int pixelWidth, int pixelHeight);
    static engine::Picture Glow(int index, int pixelWidth, int pixelHeight);
    static engine::Picture Banner(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
