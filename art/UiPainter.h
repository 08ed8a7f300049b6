#pragma once
#include <cstdint>

#include "engine/media/Picture.h"

namespace art {

// Paints the plain pieces of the user interface: glossy rounded buttons ("button"), popup panels
// ("panel"), a rounded bar to be tinted ("stripe") and a white fill to be tinted ("white"). Shapes
// keep their corner radius at any aspect, so a button can be painted at any width.
class UiPainter {
  public:
    static constexpr int kButtonGreen = 0, kButtonRed = 1, kButtonBlue = 2, kButtonGrey = 3, kButtonGold = 4,
                         kButtonOrange = 5, kButtonPurple = 6;
    static constexpr int kButtonCount = 7;
    static constexpr int kPanelCream = 0, kPanelNavy = 1, kPanelWood = 2, kPanelWhite = 3;
    static constexpr int kPanelCount = 4;
    // Stripe 0 is a pill (ends fully round), 1 a bar with small corners.
    static constexpr int kStripePill = 0, kStripeBar = 1;
    static constexpr int kStripeCount = 2;
    static constexpr int kWhiteCount = 1;

    static engine::Picture Button(int index, int pixelWidth, int pixelHeight);
    static engine::Picture Panel(int index, int pixelWidth, int pixelHeight);
    static engine::Picture Stripe(int index, int pixelWidth, int pixelHeight);
    static engine::Picture White(int index, int pixelWidth, int pixelHeight);
    // The base colour of a button, for texts and effects that match it.
    static uint32_t ButtonColor(int index);
};

}  // namespace art
