// The rewards on the real main menu: their buttons open their panels, a claim plays the menu's coin
// burst, and the chest goes on counting across a visit to another scene.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/MagicChest.h"
#include "game/scenes/MainMenuScene.h"
#include "game/settings/CoinBalance.h"
#include "game/shell/MenuBehavior.h"
#include "game/shell/SceneController.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

// Every test starts from first-launch values with the menu registered but not yet loaded. Coins
// and counters must therefore be stored before OpenMenu, because the menu's boards are built from
// what the store holds at that moment.
class RewardsMenuTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        SceneController::keepDebugLog = true;
        UserProfileManager::WriteFirstLaunchValues();
        MainMenuScene::Register();
    }
    void OpenMenu() {
        engine::SceneManager::LoadScene(MainMenuScene::kName);
        Step(2);
    }
    // Tries the path under each root that has a "Canvas" child and returns the first match, so a
    // root without a canvas, or without the path, is passed over. The result is null when nothing
    // matches.
    engine::GameObject* Find(const std::string& path) {
        for (engine::GameObject* root : engine::World::Get().rootObjects())
            if (engine::GameObject* canvas = root->FindChild("Canvas"))
                if (engine::GameObject* found = canvas->FindChild(path))
                    return found;
        return nullptr;
    }
    // Gives false for a missing object, an object without a Button and a press the button refuses,
    // so one assertion covers all three.
    bool Press(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    // Looks at the whole parent chain, so a panel under a hidden parent counts as not shown. A
    // path that matches nothing also gives false, which is why a test should see the same path
    // shown at least once.
    bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
};

TEST_F(RewardsMenuTest, EachButtonOpensItsPanelAndItsCloseButtonClosesIt) {
    OpenMenu();
    const struct {
        const char* button;
        const char* panel;
    } cases[] = {{"RewardsButtons/WheelButton", "WheelPanel"},
                 {"RewardsButtons/ChestSlot/ChestButton", "ChestWindow"},
                 {"RewardsButtons/QuestsButton", "QuestBoard"},
                 {"RewardsButtons/AchievementsButton", "AchievementBoard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(Shown(c.panel));
        ASSERT_TRUE(Press(c.button));
        EXPECT_TRUE(Shown(c.panel));
        // The shade takes the taps meant for the menu below it.
        EXPECT_TRUE(Press(std::string(c.panel) + "/Panel/Close"));
        EXPECT_FALSE(Shown(c.panel));
    }
}

TEST_F(RewardsMenuTest, AClaimPlaysTheMenusCoinBurst) {
    // Stored before the menu loads, so the row comes up already at 50 and claimable. The claim
    // adds 5000 to the balance of 100, hence the 5100 below.
    StoreCounter("won50", 50, false);
    CoinBalance::Set(100);
    OpenMenu();
    ASSERT_TRUE(Press("RewardsButtons/AchievementsButton"));
    AchievemetItem* row = nullptr;
    for (AchievemetItem* item : Rows(AchievementInterface::instance->Content.get()))
        if (item->nameId == "won50")
            row = item;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->claim->Press());
    EXPECT_EQ(CoinBalance::Coins(), 5100);
    EXPECT_TRUE(MenuBehavior::instance->CoinExplosion->activeSelf());
}

TEST_F(RewardsMenuTest, TheChestCountsOnlyWhileTheMenuIsShown) {
    OpenMenu();
    StepSeconds(10);
    const int counted = MagicChest::elapsedTime;
    LeaveMenu();
    StepSeconds(120);
    OpenMenu();
    // The 120 s spent in the other scene add nothing. The single extra count comes from the menu
    // opening again.
    EXPECT_EQ(MagicChest::elapsedTime, counted + 1);
    EXPECT_FALSE(MagicChest::instance->canCollect);
    // The limit is in frames, 15 to a second: the seconds still missing from 60, plus one spare.
    // If 10 had been counted, that is 51 s, or 765 frames.
    EXPECT_TRUE(StepUntil([] { return MagicChest::instance->canCollect; }, 15 * (60 - counted + 1)));
}

}  // namespace
}  // namespace rewardstest
