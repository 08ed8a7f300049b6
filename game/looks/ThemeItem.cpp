/*
 * Shows one shop entry and routes a tap on it. SetUp copies the entry's data in, and OnClick uses
 * that copy to offer the purchase or to choose the look through ThemeManager. The bought list is
 * asked again at each use, so a tap after a purchase chooses at once, while the price tag changes
 * only when SetUp runs again.
 */
#include "game/looks/ThemeItem.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/looks/BoughtItems.h"
#include "game/looks/ThemeManager.h"

bool ThemeItem::IsBought(int id, Enums::ThemeItem kind) {
    return BoughtItems::Contains(kind, id);
}

void ThemeItem::Awake() {
    // The button on the same object is bound here, as a scene editor binds it.
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a Ref and tests it, so that a click after this component is gone does
        // nothing.
        engine::Ref<ThemeItem> self(this);
        button->onClick.AddListener([self] {
            if (self)
                self->OnClick();
        });
    }
}

void ThemeItem::SetUp(const Themes& entry) {
    id = entry.id;
    themeItem = entry.themeItem;
    isBuyable = entry.isBuyable;
    price = entry.price;
    sprite = entry.sprite;
    if (PriceTag) {
        const bool priced = isBuyable && !IsBought(id, themeItem);
        PriceTag->SetActive(priced);
        if (auto* text = PriceTag->GetComponentInChildren<engine::Text>(true))
            text->text = std::to_string(price);
    }
    if (ItemImage)
        ItemImage->sprite = sprite;
}

void ThemeItem::OnClick() {
    ThemeManager* manager = ThemeManager::instance.get();
    if (!manager)
        return;
    if (isBuyable && !IsBought(id, themeItem)) {
        manager->BuyItem(id, themeItem);
        return;
    }
    manager->Choose(themeItem, id);
}
