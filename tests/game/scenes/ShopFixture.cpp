/*
 * Builds a small headless menu around the theme shop and drives it through its real buttons, so
 * tests run the same handlers as a player's tap. SetUp only registers a scene builder; LoadMenu
 * runs it, and that fills shop_ and background. Both are therefore unusable before the first
 * LoadMenu and point to new objects after each later one. OpenShop comes next, then taps,
 * purchases and reads of the lists.
 */
#include "tests/game/scenes/ShopFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/StringTable.h"
#include "game/scenes/ShopPanelTemplate.h"
#include "game/settings/UserPrefs.h"

namespace shoptest {

void ShopFixture::SetUp() {
    HeadlessFixture::SetUp();
    UserPrefs::Language("English");
    engine::SceneManager::Register(kScene, [this] {
        engine::GameObject* root = engine::Canvas::CreateRoot("MenuRoot");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        canvas->transform().Stretch();
        engine::GameObject* controllers = engine::GameObject::Create("Controllers", canvas);
        controllers->AddComponent<LocalizationManager>()->dataDictionary = StringTable::Default();
        engine::GameObject* back = engine::GameObject::Create("Background", canvas);
        back->tag = "Background";
        background = back->AddComponent<engine::Image>();
        background->sprite = engine::Sprite{"background", UserPrefs::Background(), 1280, 720};
        // The callback holds its own checked reference, not the background member, which a later
        // load points at another image.
        engine::Ref<engine::Image> shown(background);
        shop_ = BuildShopPanel(canvas, [shown] {
            if (shown)
                shown->sprite.index = UserPrefs::Background();
        });
    });
}

void ShopFixture::LoadMenu() {
    engine::SceneManager::LoadScene(kScene);
    Step(2);
}

void ShopFixture::OpenShop() {
    shop().ShowShop(true);
    Step();
}

std::vector<ThemeItem*> ShopFixture::Items(Enums::ThemeItem kind) {
    std::vector<ThemeItem*> items;
    for (engine::GameObject* entry : ThemeManager::Entries(shop().ContentOf(kind)))
        items.push_back(entry->GetComponent<ThemeItem>());
    return items;
}

void ShopFixture::Tap(Enums::ThemeItem kind, int id) {
    // The list shows under its tab.
    static const char* const kTabs[] = {"CardFaces", "CardBacks", "Backgrounds", "Tables"};
    // Kinds count from 1, so kind 3 takes kTabs[2] and looks up "Panel/Tabs/Backgrounds".
    engine::GameObject* tab =
        shop().gameObject()->FindChild(std::string("Panel/Tabs/") + kTabs[static_cast<int>(kind) - 1]);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->GetComponent<engine::Button>()->Press());
    // The id serves as a position in the list, and one beyond its end makes at() throw.
    EXPECT_TRUE(Item(kind, id).GetComponent<engine::Button>()->Press());
    Step();
}

void ShopFixture::PressBuy() {
    EXPECT_TRUE(popup().PurchaseItem->GetComponent<engine::Button>()->Press());
    Step();
}

std::vector<int> ShopFixture::Priced(Enums::ThemeItem kind) {
    std::vector<int> ids;
    // Reads each tag's own active flag, so lists under unopened tabs can be queried too.
    for (ThemeItem* item : Items(kind))
        if (item->PriceTag->activeSelf())
            ids.push_back(item->id);
    return ids;
}

std::vector<int> ShopFixture::Marked(Enums::ThemeItem kind) {
    std::vector<int> ids;
    // Child 0 carries the tint, which must equal the shop's selected colour exactly to count.
    for (ThemeItem* item : Items(kind))
        if (item->gameObject()->child(0)->GetComponent<engine::Image>()->color == shop().selectedItemColor)
            ids.push_back(item->id);
    return ids;
}

}  // namespace shoptest
