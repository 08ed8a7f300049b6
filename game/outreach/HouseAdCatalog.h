#pragma once
#include <vector>

#include "engine/services/HouseAd.h"

// The game's own ads, which the house ad networks show: the theme shop's card decks and backs, the
// prize wheel, the magic chest and the rules page, drawn from the art library, with their texts in
// the player's language.
class HouseAdCatalog {
  public:
    static std::vector<engine::HouseAd> Ads();
    static engine::HouseAdTexts Texts();
};
