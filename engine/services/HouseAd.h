#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/media/Color.h"
#include "engine/media/Sprite.h"

namespace engine {

// One of the game's own ads, as the house networks show it: pictures side by side, a title, a
// line of text and the label of its call to action, with the panel and button pictures to draw them
// on. The game hands the list over (its pictures are sprites it registered; its texts are in the
// player's language, drawn in `font`).
struct HouseAd {
    std::vector<Sprite> pictures;
    std::string title;
    std::string text;
    std::string action;
    Sprite panel;
    Sprite button;
    Color accent = Color::Rgba8(255, 200, 60);
    std::string font = "sans";
    // What the call to action opens (the shop, the wheel, the rules), run once the ad has closed;
    // empty: the button only closes the ad.
    std::function<void()> open;
};

// The fixed texts of the house ads' frames, in the player's language.
struct HouseAdTexts {
    std::string adBadge = "Ad";
    // Around the seconds left of a video: "Reward in " 4 " s".
    std::string rewardInBefore = "Reward in ";
    std::string rewardInAfter = " s";
    std::string rewardEarned = "Reward earned!";
    std::string font = "sans";
};

}  // namespace engine
