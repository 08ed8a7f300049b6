// The theme shop in the real main menu: its button, a background that shows at once through the
// scene controller, and the chosen looks on the table that follows.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "game/looks/ThemeManager.h"
#include "game/settings/CoinBalance.h"
#include "game/table/CardModel.h"
#include "tests/game/shell/MenuFixture.h"

namespace {

class ShopMenuTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Open(MainMenuScene::kName);
    }
    // Taps entry id of a list under its tab, then the popup's buy button.
    void Buy(const std::string& tab, int id) {
        ASSERT_TRUE(Press("ShopPanel/Panel/Tabs/" + tab));
        engine::GameObject* content = Find("ShopPanel/Panel/Lists/" + tab + "/Content");
        ASSERT_NE(content, nullptr);
        std::vector<engine::GameObject*> entries = ThemeManager::Entries(content);
        ASSERT_LT(static_cast<size_t>(id), entries.size());
        ASSERT_TRUE(entries[static_cast<size_t>(id)]->GetComponent<engine::Button>()->Press());
        Step();
        ASSERT_TRUE(Press("ShopPanel/BuyItemPopup/Panel/Buy"));
        Step();
    }
    int BackgroundShown() { return Find("Background")->GetComponent<engine::Image>()->sprite.index; }
};

TEST_F(ShopMenuTest, ABackgroundShowsAtOnceAndEveryLookOnTheNextTable) {
    CoinBalance::Set(50000);
    EXPECT_FALSE(Shown("ShopPanel"));
    ASSERT_TRUE(Press("TopBar/Themes"));
    Step();
    ASSERT_TRUE(Shown("ShopPanel"));
    Buy("Backgrounds", 3);
    EXPECT_EQ(BackgroundShown(), 3);
    Buy("CardFaces", 2);
    Buy("Tables", 1);
    EXPECT_EQ(BackgroundShown(), 3);
    EXPECT_EQ(CoinBalance::Coins(), 50000 - 6000 - 2000 - 3000);
    ASSERT_TRUE(Press("ShopPanel/Panel/Close"));
    Step();
    EXPECT_FALSE(Shown("ShopPanel"));

    menu().OnClick(1);
    ASSERT_TRUE(
        StepUntil([&] { return scene() == GameScene::kName && !SceneController::instance->isLoading; }));
    Step(2);
    EXPECT_EQ(BackgroundShown(), 3);
    EXPECT_EQ(CardModel::instance->getCardFace(4, 13).kind, "card_face_2");

    // Back in the menu, the background is still the one bought.
    Open(MainMenuScene::kName);
    EXPECT_EQ(BackgroundShown(), 3);
}

TEST_F(ShopMenuTest, TheThemesButtonSitsClearOfTheTopBarsOtherButtons) {
    const engine::Rect themes = engine::Rect::WorldBoundsOf(Find("TopBar/Themes")->transform());
    for (const char* other :
         {"TopBar/ProfileSlot", "TopBar/Sound", "TopBar/Rules", "TopBar/Settings", "Title"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(themes.Intersect(engine::Rect::WorldBoundsOf(Find(other)->transform())).empty());
    }
}

}  // namespace
