#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the small icons ("icon"). Most are white glyphs, to be tinted to any colour; coin, star,
// gift, trophy and diamond are painted in their own colours (a white tint keeps them).
class IconPainter {
  public:
    static constexpr int kSoundOn = 0, kSoundOff = 1, kSettings = 2, kBack = 3, kClose = 4, kCoin = 5,
                         kStar = 6, kCheck = 7, kInfo = 8, kShare = 9, kPlus = 10, kMinus = 11, kHome = 12,
                         kLock = 13, kVideo = 14, kGift = 15, kTrophy = 16, kHelp = 17, kUser = 18,
                         kShop = 19, kTimer = 20, kEdit = 21, kExit = 22, kGlobe = 23, kCards = 24,
                         kDiamond = 25, kMenu = 26;
    static constexpr int kCount = 27;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
