#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Enums.h"

// The purchase popup of the theme shop. It offers the entry ThemeManager::BuyItem put in its
// statics: the buy button when the balance covers the cost, otherwise the watch-a-video button
// (and the offer follows the balance while the popup is up). Buying takes the coins and appends
// the id to the kind's bought list in one store transaction, so no crash can leave a payment
// without its look or a look without its payment; then the look is chosen.
class BuyItemManager : public engine::Component {
  public:
    // The cost asked for a kind outside 1..4: more than the entries of any list.
    static constexpr int kNoSuchCost = 99999;

    // The entry on offer.
    static inline int id = 0;
    static inline int cost = 0;
    static inline Enums::ThemeItem themeItem = Enums::ThemeItem::CardFace;

    engine::Ref<engine::GameObject> PurchaseItem;
    engine::Ref<engine::GameObject> WatchVideo;
    // The popup's picture of the entry, its price and its message (the question, or the lack of coins).
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> messageText;
    // Starts the rewarded video that pays coins; set by whoever shows videos. Without it the
    // watch-video button says that no video is available.
    std::function<void()> showRewardedVideo;

    // The buy button.
    void BuyItem();
    // The watch-video button: hides the popup and starts the video.
    void WatchVideoAd();
    // Shows the entry on offer and the button that fits the balance.
    void ShowOffer();
    // Hides the popup.
    void Hide();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<int>::Subscription coins_;
};
