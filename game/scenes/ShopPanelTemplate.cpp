/*
 * Builds the theme shop: a hidden full-screen shade that carries a ThemeManager, four lists under
 * tabs, and a purchase popup over them. The manager gets copies of the catalog's entries with
 * their pictures filled in, a content object for each list, and a prefab function that makes a
 * card or a wide entry depending on the parent. The tab handlers share one ShopTabs object, which
 * switches lists, tab colours and hint together. The four kinds are tied by index, so their order
 * in kTabs must match the order in which the contents are given to the manager.
 */
#include "game/scenes/ShopPanelTemplate.h"

#include <array>
#include <memory>
#include <string>

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/looks/BuyItemManager.h"
#include "game/looks/LocalizedText.h"
#include "game/looks/ThemeCatalog.h"
#include "game/looks/ThemeItem.h"
#include "game/looks/ThemeManager.h"
#include "game/scenes/AdsTemplate.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kPanelSize{1200, 660};
// Both entry shapes are 300 high, to fit the lists' 330, and 20 wider than their pictures, which
// leaves 10 units on each side.
constexpr Vec2 kCardEntry{150, 300};
constexpr Vec2 kWideEntry{270, 300};
constexpr Vec2 kCardPicture{130, 195};
constexpr Vec2 kWidePicture{250, 141};
// The card shown for a face design: the king of diamonds (its court figure and its suit's colour
// show the design best).
constexpr int kShownFace = 13 * (2 - 1) + (13 - 2);

// The name is used twice, for the list object and for its tab button; key is the tab's caption,
// and hintKey the line shown below the lists while that tab is chosen.
struct Tab {
    const char* name;
    const char* key;
    const char* hintKey;
};
// The index here is also the index into the lists, the tabs and the contents in BuildShopPanel, so
// reordering these rows means changing the content assignments there as well.
constexpr std::array<Tab, 4> kTabs{{{"CardFaces", "theme_card_faces", "shop_next_table"},
                                    {"CardBacks", "theme_card_backs", "shop_next_table"},
                                    {"Backgrounds", "theme_backgrounds", "shop_background_now"},
                                    {"Tables", "theme_tables", "shop_next_table"}}};

// The tab row's state: which list shows, its tab in gold, and the hint that goes with it.
struct ShopTabs {
    std::array<Ref<GameObject>, 4> lists, tabs;
    Ref<LocalizedText> hint;

    // The chosen index must be below 4, as kTabs is read with it unchecked. Each call sets all
    // four lists and tabs, so no earlier state has to be remembered: Show(2) leaves only
    // Backgrounds active and gold, and the hint on shop_background_now.
    void Show(size_t chosen) {
        for (size_t i = 0; i < kTabs.size(); ++i) {
            if (lists[i])
                lists[i]->SetActive(i == chosen);
            // Only the sprite's index changes; its name and size stay as TextButton set them.
            if (auto* image = tabs[i] ? tabs[i]->GetComponent<engine::Image>() : nullptr)
                image->sprite.index = i == chosen ? art::UiPainter::kButtonGold : art::UiPainter::kButtonBlue;
        }
        if (hint) {
            // The key has to be in place before setText, which would otherwise run with the
            // previous tab's key.
            hint->key = kTabs[chosen].hintKey;
            hint->setText();
        }
    }
};

// A coloured button with a localized caption (and an icon before it when icon >= 0).
GameObject* TextButton(const char* name, GameObject* parent, Vec3 pos, Vec2 size, int colour, const char* key,
                       int icon, std::function<void()> action) {
    GameObject* o = SceneParts::Place(name, parent, pos, size);
    o->AddComponent<engine::Image>()->sprite = Sprite{"button", colour, size.x, size.y};
    // Without an icon the text is centred with 12 units free on each side. With one, a 280 by 70
    // button gives s = 38.5: the icon spans -126 to -87.5 and the text -77.5 to 124, a gap of 10
    // between them and 16 left at the right edge.
    float textX = 0, textW = size.x - 24;
    if (icon >= 0) {
        const float s = size.y * 0.55f;
        SceneParts::Picture("Icon", o, {-size.x / 2 + 14 + s / 2, 0, 0}, {s, s}, Sprite{"icon", icon, s, s});
        textX = s / 2 + 4;
        textW = size.x - s - 40;
    }
    engine::Text* label =
        SceneParts::LocalizedLabel("Label", o, {textX, 0, 0}, {textW, size.y - 14}, 26, key);
    label->bold = true;
    o->AddComponent<engine::Button>()->onClick.AddListener(std::move(action));
    return o;
}

// Returns the object, not the Button; both callers fetch the Button from it to bind the back key.
GameObject* CloseButton(GameObject* parent, Vec3 pos, std::function<void()> action) {
    GameObject* close = SceneParts::Place("Close", parent, pos, {60, 60});
    close->AddComponent<engine::Image>()->sprite = Sprite{"button", art::UiPainter::kButtonRed, 60, 60};
    SceneParts::Picture("Icon", close, {0, 0, 0}, {34, 34}, Sprite{"icon", art::IconPainter::kClose, 34, 34});
    auto* button = close->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(action));
    return close;
}

// The purchase popup, hidden, over the whole shop.
BuyItemManager* BuildBuyPopup(GameObject* shop) {
    GameObject* root = SceneParts::Place("BuyItemPopup", shop, {0, 0, 0}, {0, 0});
    root->transform().Stretch();
    // The shade takes every tap, so the lists cannot be used under the popup.
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    auto* popup = root->AddComponent<BuyItemManager>();
    Ref<BuyItemManager> ref(popup);

    constexpr Vec2 size{640, 440};
    GameObject* panel = SceneParts::Place("Panel", root, {0, 0, 0}, size);
    panel->AddComponent<engine::Image>()->sprite =
        Sprite{"panel", art::UiPainter::kPanelNavy, size.x, size.y};
    // Closing goes through the component's Hide, and the back key presses this same button, so
    // both ways out take one path.
    GameObject* close = CloseButton(panel, {280, 180, 0}, [ref] {
        if (ref)
            ref->Hide();
    });
    SceneParts::BackKeyPresses(root, close->GetComponent<engine::Button>());
    engine::Text* message = SceneParts::Label("Message", panel, {0, 140, 0}, {500, 96}, 28);
    // The words come through popup->messageText. Localize also turns on bestFit, so a long message
    // shrinks into the 500 by 96 rect.
    SceneParts::Localize(message, "");
    message->bold = true;
    message->color = ScenePalette::kGold;

    GameObject* item = SceneParts::Place("Item", panel, {0, 6, 0}, {260, 150});
    auto* picture = item->AddComponent<engine::Image>();
    // The shop's pictures come in two shapes, 130 by 195 and 250 by 141, and this one rect serves
    // both, so the aspect has to be kept.
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The coin and the price as one row about the middle: the price starts just after the coin.
    SceneParts::Picture("CoinIcon", panel, {-60, -96, 0}, {40, 40},
                        Sprite{"icon", art::IconPainter::kCoin, 40, 40});
    // The rect starts at x -32, 8 units after the coin's right edge at -40; left alignment holds
    // the price there whatever its length.
    engine::Text* price = SceneParts::Label("Price", panel, {43, -96, 0}, {150, 46}, 32);
    price->alignment = engine::Text::Alignment::MiddleLeft;
    price->bold = true;
    price->color = ScenePalette::kGold;

    // Buy and WatchVideo share one spot, so only one of them should be active at a time. Neither
    // is hidden here; the popup component gets both objects.
    popup->PurchaseItem = TextButton("Buy", panel, {0, -170, 0}, {280, 70}, art::UiPainter::kButtonGreen,
                                     "buy", art::IconPainter::kCoin, [ref] {
                                         if (ref)
                                             ref->BuyItem();
                                     });
    popup->WatchVideo =
        TextButton("WatchVideo", panel, {0, -170, 0}, {320, 70}, art::UiPainter::kButtonOrange,
                   "shop_watch_video", art::IconPainter::kVideo, [ref] {
                       if (ref)
                           ref->WatchVideoAd();
                   });
    popup->showRewardedVideo = [] { AdsTemplate::ShowVideo(2); };
    popup->itemImage = picture;
    popup->priceText = price;
    popup->messageText = message;
    root->SetActive(false);
    return popup;
}

}  // namespace

Sprite ShopPicture(Enums::ThemeItem kind, int id) {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            // A face design has its own sprite name, so the id goes into the name and the index is
            // the fixed card, 13 * 1 + 11 = 24. For the other kinds the name is fixed and the id
            // is the index.
            return Sprite{"card_face_" + std::to_string(id), kShownFace, kCardPicture.x, kCardPicture.y};
        case Enums::ThemeItem::CardBack:
            return Sprite{"card_back", id, kCardPicture.x, kCardPicture.y};
        case Enums::ThemeItem::Background:
            return Sprite{"background", id, kWidePicture.x, kWidePicture.y};
        case Enums::ThemeItem::Table:
            return Sprite{"table", id, kWidePicture.x, kWidePicture.y};
    }
    // Reached only by a value outside the four kinds, which gets an empty Sprite. The switch has
    // no default, so a compiler that checks enum switches can point out a newly added kind.
    return {};
}

// Replaces the manager's four lists outright, so a second call drops whatever was changed in them
// since the first. A null manager is ignored.
void FillShopLists(ThemeManager* manager, const ThemeCatalog& catalog) {
    if (!manager)
        return;
    auto fill = [](std::vector<Themes>* out, const std::vector<Themes>& in) {
        *out = in;
        // The pictures are set on the copies, as the catalog is const.
        for (Themes& entry : *out)
            entry.sprite = ShopPicture(entry.themeItem, entry.id);
    };
    fill(&manager->CardFaces, catalog.cardFaces);
    fill(&manager->CardBack, catalog.cardBacks);
    fill(&manager->Background, catalog.backgrounds);
    fill(&manager->Tables, catalog.tables);
}

GameObject* BuildThemeItem(GameObject* parent, bool wide) {
    const Vec2 size = wide ? kWideEntry : kCardEntry;
    const Vec2 pictureSize = wide ? kWidePicture : kCardPicture;
    GameObject* root = SceneParts::Place(wide ? "WideItem" : "CardItem", parent, {0, 0, 0}, size);
    // The first child: the frame that UpdateUI tints to mark the chosen entry.
    GameObject* frame = SceneParts::Place("Frame", root, {0, 0, 0}, size);
    frame->AddComponent<engine::Image>()->sprite =
        Sprite{"stripe", art::UiPainter::kStripeBar, size.x, size.y};
    // Ten units smaller both ways, so the tinted frame shows as a border 5 units wide round this
    // dark inside.
    GameObject* inner = SceneParts::Place("Inner", root, {0, 0, 0}, {size.x - 10, size.y - 10});
    auto* innerImage = inner->AddComponent<engine::Image>();
    innerImage->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, size.x - 10, size.y - 10};
    innerImage->color = {0.07f, 0.1f, 0.18f, 1};
    // Inner, the picture and the tag's back let taps through, so the frame, which is as large as
    // the entry, receives them.
    innerImage->raycastTarget = false;
    // The sprite is empty until something sets it through the ThemeItem's ItemImage. At y 38 a
    // card picture ends at -59.5, clear of the price tag's top at -81.
    engine::Image* picture = SceneParts::Picture("Picture", root, {0, 38, 0}, pictureSize, Sprite{});
    picture->preserveAspect = true;

    GameObject* tag = SceneParts::Place("PriceTag", root, {0, -104, 0}, {size.x - 20, 46});
    auto* tagBack = tag->AddComponent<engine::Image>();
    tagBack->sprite = Sprite{"stripe", art::UiPainter::kStripePill, size.x - 20, 46};
    tagBack->color = {0, 0, 0, 0.45f};
    tagBack->raycastTarget = false;
    // For a card entry this is 80: the coin spans -61 to -31 and the price -26 to 54, inside a tag
    // that reaches 65 either way. A wide entry gets 200 and keeps the same gap of 5.
    const float textW = size.x - 70;
    SceneParts::Picture("CoinIcon", tag, {-textW / 2 - 6, 0, 0}, {30, 30},
                        Sprite{"icon", art::IconPainter::kCoin, 30, 30});
    engine::Text* price = SceneParts::Label("Price", tag, {14, 0, 0}, {textW, 38}, 24);
    price->bold = true;
    // Set by hand because Label leaves bestFit alone; only Localize turns it on, and a price has
    // no string key.
    price->bestFit = true;
    price->color = ScenePalette::kGold;

    auto* item = root->AddComponent<ThemeItem>();
    root->AddComponent<engine::Button>();
    item->PriceTag = tag;
    item->ItemImage = picture;
    return root;
}

ThemeManager* BuildShopPanel(GameObject* canvas, std::function<void()> applyBackground) {
    GameObject* root = SceneParts::Place("ShopPanel", canvas, {0, 0, 0}, {0, 0});
    root->transform().Stretch();
    // The shade takes every tap, so the menu cannot be used under the shop.
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    auto* manager = root->AddComponent<ThemeManager>();
    Ref<ThemeManager> ref(manager);
    manager->applyBackground = std::move(applyBackground);
    FillShopLists(manager, ThemeCatalog::Default());

    GameObject* panel = SceneParts::Place("Panel", root, {0, 0, 0}, kPanelSize);
    panel->AddComponent<engine::Image>()->sprite =
        Sprite{"panel", art::UiPainter::kPanelNavy, kPanelSize.x, kPanelSize.y};
    engine::Text* title = SceneParts::LocalizedLabel("Title", panel, {0, 284, 0}, {500, 56}, 36, "themes");
    title->bold = true;
    title->color = ScenePalette::kGold;
    SceneParts::Picture("CoinIcon", panel, {-530, 284, 0}, {40, 40},
                        Sprite{"icon", art::IconPainter::kCoin, 40, 40});
    engine::Text* coins = SceneParts::Label("Coins", panel, {-410, 284, 0}, {190, 46}, 28);
    coins->alignment = engine::Text::Alignment::MiddleLeft;
    coins->bold = true;
    coins->bestFit = true;
    coins->color = ScenePalette::kGold;
    manager->coinsText = coins;
    // Closes through the manager's ShowShop rather than by deactivating the root, and the back key
    // below follows the same path.
    GameObject* close = CloseButton(panel, {550, 284, 0}, [ref] {
        if (ref)
            ref->ShowShop(false);
    });
    SceneParts::BackKeyPresses(root, close->GetComponent<engine::Button>());

    // The four lists, one shown at a time under its tab.
    auto tabs = std::make_shared<ShopTabs>();
    GameObject* listArea = SceneParts::Place("Lists", panel, {0, -50, 0}, {1160, 330});
    std::array<GameObject*, 4> contents{};
    for (size_t i = 0; i < kTabs.size(); ++i) {
        GameObject* list = SceneParts::Place(kTabs[i].name, listArea, {0, 0, 0}, {1160, 330});
        contents[i] = SceneParts::Place("Content", list, {0, 0, 0}, {1160, 330});
        // The lists do not scroll: in 1160 units, seven card entries take 7 * 150 + 6 * 14 = 1134
        // and four wide ones 1122, so one more of either would overflow.
        contents[i]->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 14;
        // Tabs switch the list object, while the manager is given the content inside it, so the
        // two never set the active state of the same object.
        tabs->lists[i] = list;
    }
    manager->CardFaceContent = contents[0];
    manager->CardBackContent = contents[1];
    manager->BackContent = contents[2];
    manager->TableContent = contents[3];
    Ref<GameObject> backgrounds(contents[2]), tables(contents[3]);
    // The parent alone decides the shape: entries made under the backgrounds or tables content are
    // wide, and those under another parent are cards.
    manager->ThemeItemPrefab = [backgrounds, tables](GameObject* parent) {
        return BuildThemeItem(parent, parent == backgrounds.get() || parent == tables.get());
    };

    GameObject* tabRow = SceneParts::Place("Tabs", panel, {0, 200, 0}, {1160, 66});
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // The centres come to -435, -145, 145 and 435; at a width of 270 that leaves 20 units
        // between tabs.
        const float x = -435.0f + 290.0f * static_cast<float>(i);
        // The handler holds the shared_ptr by value, which keeps the ShopTabs alive after this
        // function returns.
        tabs->tabs[i] = TextButton(kTabs[i].name, tabRow, {x, 0, 0}, {270, 62}, art::UiPainter::kButtonBlue,
                                   kTabs[i].key, -1, [tabs, i] { tabs->Show(i); });
    }
    engine::Text* hint = SceneParts::Label("Hint", panel, {0, -280, 0}, {900, 40}, 22);
    SceneParts::Localize(hint, kTabs[0].hintKey);
    hint->color = ScenePalette::kSoft;
    tabs->hint = hint->gameObject()->GetComponent<LocalizedText>();
    // Has to follow the filling of lists, tabs and hint: Show silently skips empty references, so
    // an earlier call would leave several lists active at once.
    tabs->Show(0);

    // Built last under the root so that it is drawn over the panel and its lists.
    manager->BuyItemPopup = BuildBuyPopup(root)->gameObject();
    root->SetActive(false);
    return manager;
}
