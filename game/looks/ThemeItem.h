#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/Enums.h"
#include "game/looks/Themes.h"

// One entry of a theme-shop list: the look's picture and, until it is bought, its price. A tap
// chooses a free or bought look, or offers the purchase of the others (ThemeManager::BuyItem).
// The entry's first child holds the image that marks the chosen entry of a list.
class ThemeItem : public engine::Component {
  public:
    // The object holding the price text; hidden for a free or bought entry.
    engine::Ref<engine::GameObject> PriceTag;
    engine::Ref<engine::Image> ItemImage;

    int id = 0;
    Enums::ThemeItem themeItem = Enums::ThemeItem::CardFace;
    bool isBuyable = false;
    int price = 0;
    engine::Sprite sprite;

    // Whether entry id of a kind is in the stored bought list (false for a kind outside 1..4).
    static bool IsBought(int id, Enums::ThemeItem kind);
    // Copies an entry's data in and shows it: its picture, and its price unless it is free or bought.
    void SetUp(const Themes& entry);
    void OnClick();

  protected:
    void Awake() override;
};
