/*
 * Offers one look for sale and carries out the purchase. ThemeManager::BuyItem fills the static
 * offer and shows the popup; ShowOffer then picks the button by the balance, and runs again on
 * balance changes while the popup is enabled. BuyItem charges the coins, records the id as bought
 * and stores the choice in one step, then has ThemeManager rebuild that list and choose the look.
 */
#include "game/looks/BuyItemManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/services/Toast.h"
#include "game/looks/BoughtItems.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/ThemeItem.h"
#include "game/looks/ThemeManager.h"
#include "game/settings/CoinBalance.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    BuyItemManager::id = 0;
    BuyItemManager::cost = 0;
    BuyItemManager::themeItem = Enums::ThemeItem::CardFace;
});

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}

}  // namespace

void BuyItemManager::OnEnable() {
    engine::Ref<BuyItemManager> self(this);
    // The callback holds a Ref instead of a bare this, so a call that comes after the popup is
    // destroyed finds it empty and does nothing.
    coins_ = CoinBalance::OnChanged.Subscribe([self](int) {
        if (self)
            self->ShowOffer();
    });
    // Balance changes were not heard while the popup was disabled, so the offer is worked out
    // afresh.
    ShowOffer();
}

void BuyItemManager::OnDisable() {
    coins_.reset();
}

void BuyItemManager::ShowOffer() {
    SetShown(PurchaseItem, false);
    SetShown(WatchVideo, false);
    const bool affordable = CoinBalance::CanAfford(cost);
    SetShown(affordable ? PurchaseItem : WatchVideo, true);
    if (priceText)
        priceText->text = std::to_string(cost);
    if (messageText)
        messageText->text =
            LocalizationManager::LookupOrEnglish(affordable ? "shop_buy_question" : "shop_not_enough_coins");
    const ThemeManager* manager = ThemeManager::instance.get();
    const Themes* entry = manager ? manager->Entry(themeItem, id) : nullptr;
    if (itemImage)
        itemImage->sprite = entry ? entry->sprite : engine::Sprite{};
}

void BuyItemManager::Hide() {
    gameObject()->SetActive(false);
}

void BuyItemManager::BuyItem() {
    if (!CoinBalance::CanAfford(cost))
        return;
    ThemeManager* manager = ThemeManager::instance.get();
    const Themes* entry = manager ? manager->Entry(themeItem, id) : nullptr;
    // Without a ThemeManager there is no entry either, so below this check manager is not null.
    if (!entry) {
        engine::Debug::LogWarning("<color=orange>BuyItem: no look " + std::to_string(id) + " of kind " +
                                  std::to_string(static_cast<int>(themeItem)) + " on offer</color>");
        Hide();
        return;
    }
    // A look that is free or already owned is chosen without a charge: a second buy of the same
    // entry (a double tap, a stale popup) must never pay twice.
    if (entry->isBuyable && !ThemeItem::IsBought(id, themeItem)) {
        // Copies of the static offer, so the charge, the bought id and the log line name the same
        // item even if the offer changes meanwhile.
        const int price = cost;
        const Enums::ThemeItem kind = themeItem;
        const int item = id;
        const bool kept = CoinBalance::AddTogether(-int64_t{price}, [&] {
            manager->AddToBoughtItemList(item, kind);
            ThemeManager::StoreChoice(kind, item);
        });
        if (!kept) {
            engine::Debug::LogError("<color=red>BuyItem: the purchase of " + BoughtItems::Key(kind) + " " +
                                    std::to_string(item) + " was not stored; nothing was paid</color>");
            engine::Toast::Show(LocalizationManager::LookupOrEnglish("shop_purchase_failed"));
            return;
        }
        // Kinds count from 1 and lists from 0: Background is 3, so list 2 is rebuilt and the
        // bought entry loses its price.
        manager->RefreshItems(static_cast<int>(kind) - 1);
    }
    // StoreChoice wrote the stored choice alone; Choose also updates ChosenLooks and the marks in
    // the shop.
    manager->Choose(themeItem, id);
    Hide();
    manager->UpdateUI();
}

void BuyItemManager::WatchVideoAd() {
    Hide();
    if (showRewardedVideo)
        showRewardedVideo();
    else
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("no_video"));
}
