#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/common/Enums.h"
#include "game/looks/BuyItemManager.h"
#include "game/looks/ThemeItem.h"
#include "game/looks/ThemeManager.h"
#include "tests/support/HeadlessFixture.h"

namespace shoptest {

// A main menu holding the theme shop and an object tagged "Background" that the shop's background
// choice is put on, with the game's theme lists and string table, in English.
class ShopFixture : public testsupport::HeadlessFixture {
  protected:
    static constexpr const char* kScene = "ShopTest";

    void SetUp() override;
    // Loads the menu afresh (a scene load) and runs its first frames.
    void LoadMenu();
    // Opens the shop and runs a frame.
    void OpenShop();

    // The shop of the menu (ThemeManager::instance once it has been opened).
    ThemeManager& shop() { return *shop_; }
    BuyItemManager& popup() { return *shop().BuyItemPopup->GetComponent<BuyItemManager>(); }
    bool PopupShown() { return shop().BuyItemPopup->activeInHierarchy(); }
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // The entries of a kind's list, in order.
    std::vector<ThemeItem*> Items(Enums::ThemeItem kind);
    ThemeItem& Item(Enums::ThemeItem kind, int id) { return *Items(kind).at(static_cast<size_t>(id)); }
    // Taps entry id of a kind, as a finger does, and runs a frame.
    void Tap(Enums::ThemeItem kind, int id);
    // Presses the popup's buy button and runs a frame.
    void PressBuy();
    // The ids whose entries show a price, and those whose frame is tinted as chosen.
    std::vector<int> Priced(Enums::ThemeItem kind);
    std::vector<int> Marked(Enums::ThemeItem kind);
    // The sprite on the object tagged "Background".
    engine::Image* background = nullptr;

  private:
    engine::Ref<ThemeManager> shop_;
};

}  // namespace shoptest
