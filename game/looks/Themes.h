#pragma once
#include "engine/media/Sprite.h"
#include "game/common/Enums.h"

// One entry of a theme-shop list: which look it is (its position in its kind's list, from 0), what
// it costs until bought, and the picture the shop shows for it. The lists come from the game's
// theme file (ThemeCatalog); the pictures are the scene's.
struct Themes {
    int id = 0;
    Enums::ThemeItem themeItem = Enums::ThemeItem::CardFace;
    // Costs coins until bought; a free entry never appears in the stored bought list.
    bool isBuyable = false;
    int price = 0;
    engine::Sprite sprite;
};
