#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/HouseAd.h"

// The game's own ads, which the house ad networks show: the theme shop's card decks and backs, the
// prize wheel, the magic chest and the rules page, drawn from the art library, with their texts in
// the player's language. An ad's own button opens what it names, through `opened`.
class HouseAdCatalog {
  public:
    // What an ad's button opens.
    enum class Opens { Shop, Wheel, Chest, Rules };
    // Raised when an ad's button is pressed, once the ad has closed; the scene on show opens it.
    static inline engine::Event<Opens> opened;

    static std::vector<engine::HouseAd> Ads();
    static engine::HouseAdTexts Texts();
};
