#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/media/Sprite.h"
#include "game/common/Enums.h"

class ThemeCatalog;
class ThemeManager;

// The theme shop of the main menu, for the menu scene to place: BuildShopPanel(canvas, ...) makes
// the shop, hidden, over the whole canvas (build it after the menu's own content so it covers it):
// the title, the coins, the close button, four tabs over the four lists (card faces, card backs,
// backgrounds, tables; one shown at a time), a hint on when a choice shows, and the purchase
// popup above them. Open it with ThemeManager::ShowShop(true). applyBackground puts the chosen
// background on the scene at once. Every text the player reads comes from the string table.
ThemeManager* BuildShopPanel(engine::GameObject* canvas, std::function<void()> applyBackground = {});

// Fills the shop's four lists from a theme catalog, with the pictures the shop shows.
void FillShopLists(ThemeManager* manager, const ThemeCatalog& catalog);
// The picture of look id of a kind in the shop: one card (the king of diamonds) of a face design,
// a card back, or a background or table in the wide shape.
engine::Sprite ShopPicture(Enums::ThemeItem kind, int id);

// One shop entry: the marking frame (its first child), the picture and the price tag; in the card
// shape for the card lists, in the wide shape for backgrounds and tables.
engine::GameObject* BuildThemeItem(engine::GameObject* parent, bool wide);
