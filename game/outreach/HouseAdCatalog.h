#pragma once
#include <cstddef>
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

    // Every ad, in the order the networks take turns with them: decks, wheel, chest, backs, rules.
    static std::vector<engine::HouseAd> Ads();
    // How many there are, and the one at an index (Ads()[index], made alone).
    static size_t Count();
    static engine::HouseAd At(size_t index);
    static engine::HouseAdTexts Texts();

  private:
    static constexpr size_t kCount = 5;
};
