#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/Color.h"
#include "engine/ui/Text.h"
#include "game/common/Enums.h"
#include "game/looks/Themes.h"

// The theme shop: four lists of looks (card faces, card backs, backgrounds, tables), the chosen
// entry of each marked, and the choosing of a look. Opening the shop (enabling its panel) builds
// the lists and marks the choices. A chosen background is put on the scene at once; a card face, a
// card back or a table is stored and shown from the next table on. The purchase itself is the
// popup's (BuyItemManager). The panel's object carries this; the last one made is `instance`.
class ThemeManager : public engine::Component {
  public:
    static inline engine::Ref<ThemeManager> instance;

    engine::Ref<engine::GameObject> CardFaceContent, CardBackContent, BackContent, TableContent;
    // Builds one entry (an object with a ThemeItem) under the list it is given.
    engine::Template ThemeItemPrefab;
    // The purchase popup, an object with a BuyItemManager.
    engine::Ref<engine::GameObject> BuyItemPopup;
    // The entries of each kind, in id order.
    std::vector<Themes> CardFaces, CardBack, Background, Tables;
    engine::Color selectedItemColor{0.2f, 1, 0.2f, 1};
    // The shop's coin display; it follows the balance while the shop is open.
    engine::Ref<engine::Text> coinsText;
    // Puts the chosen background on the scene at once (the scene flow's ChangeBackground, handed
    // down by the scene).
    std::function<void()> applyBackground;

    void SetUpCardFaces();
    void SetUpCardBack();
    void SetUpBackground();
    void SetUpTables();
    // Rebuilds one list: 0 card faces, 1 card backs, 2 backgrounds, 3 tables.
    void RefreshItems(int i);
    // Marks the chosen entry of every list. A stored choice beyond its list stops the marking with
    // the log line "Exception UpdateUI: " and what was wrong; the lists stay usable.
    void UpdateUI();
    void ChangeCardFaces(int i);
    void ChangeCardBacks(int i);
    void ChangeBackground(int i);
    void ChangeTable(int i);
    // The Change… of a kind.
    void Choose(Enums::ThemeItem kind, int i);
    // Offers entry id of a kind in the purchase popup.
    void BuyItem(int id, Enums::ThemeItem kind);
    // Appends id to the kind's stored bought list; false when it was not stored.
    bool AddToBoughtItemList(int id, Enums::ThemeItem kind);

    // The list of a kind; null for a kind outside 1..4.
    const std::vector<Themes>* ListOf(Enums::ThemeItem kind) const;
    // Entry id of a kind; null when there is none.
    const Themes* Entry(Enums::ThemeItem kind, int id) const;
    // The list container of a kind; null for a kind outside 1..4.
    engine::GameObject* ContentOf(Enums::ThemeItem kind) const;
    // The entries shown in a list, in order (leaving out those about to go).
    static std::vector<engine::GameObject*> Entries(const engine::GameObject* content);
    // Stores the choice of a kind (no marking, no drawing): what a purchase writes with its payment.
    static void StoreChoice(Enums::ThemeItem kind, int i);
    // Opens (builds the lists) or closes the shop.
    void ShowShop(bool shown);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetUp(engine::GameObject* content, const std::vector<Themes>& list);
    void ShowCoins();

    engine::Event<int>::Subscription coins_;
};
