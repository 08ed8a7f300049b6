// While a dialog is up it takes every pointer event over the whole window: a hover, a click or a
// mouse wheel outside its frame never reaches the control that lies behind it there.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/outreach/MoreGames.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/game/shell/MenuFixture.h"

namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::Vec2;

struct DialogCase {
    const char* name;
    bool atTable;
    // How it is opened, in steps split by ';': the path of a button to press, "back" for the back
    // key, or "show:" and the path of a popup that the game shows itself.
    const char* open;
    const char* frame;   // the dialog's visible frame
    const char* behind;  // a control behind it, partly outside that frame
};

class DialogBlocksTest : public MenuFixture, public testing::WithParamInterface<DialogCase> {
  protected:
    // Offline, the exit shows its popup rather than quitting.
    void SetUp() override {
        MenuFixture::SetUp();
        MoreGames::internetAvailable = [] { return false; };
    }
    void TearDown() override {
        MoreGames::internetAvailable = nullptr;
        MenuFixture::TearDown();
    }
    bool OpenDialog(const std::string& steps) {
        size_t from = 0;
        while (from <= steps.size()) {
            size_t end = steps.find(';', from);
            if (end == std::string::npos)
                end = steps.size();
            const std::string step = steps.substr(from, end - from);
            if (step == "back") {
                EventSystem::QueueBackKey();
                Step(2);
            } else if (step.rfind("show:", 0) == 0) {
                GameObject* popup = Find(step.substr(5));
                if (!popup)
                    return false;
                popup->SetActive(true);
            } else if (!Press(step)) {
                return false;
            }
            StepSeconds(1);
            from = end + 1;
        }
        return true;
    }
    static bool Within(const GameObject* object, const GameObject* root) {
        for (const GameObject* g = object; g; g = g->parent())
            if (g == root)
                return true;
        return false;
    }
    // A point where a hit test finds the control, outside the frame's rect; false if there is none.
    static bool PointOver(GameObject* control, GameObject* frame, Vec2& at) {
        const engine::Transform& t = control->transform();
        const Vec2 s = t.size();
        for (int i = 1; i < 16; ++i)
            for (int j = 1; j < 16; ++j) {
                const Vec2 local{(static_cast<float>(i) / 16 - t.pivot.x) * s.x,
                                 (static_cast<float>(j) / 16 - t.pivot.y) * s.y};
                const Vec2 p = control->transform().TransformPoint(local);
                if (!frame->transform().ContainsWorldPoint(p) && Within(EventSystem::Raycast(p), control)) {
                    at = p;
                    return true;
                }
            }
        return false;
    }
};

TEST_P(DialogBlocksTest, NothingBehindTheDialogHearsThePointer) {
    const DialogCase& c = GetParam();
    if (c.atTable)
        OpenRunningTable();
    else
        Open(SceneController::MAINMENU);
    GameObject* frame = Find(c.frame);
    GameObject* behind = Find(c.behind);
    ASSERT_TRUE(frame && behind) << c.name;
    Vec2 at;
    ASSERT_TRUE(PointOver(behind, frame, at))
        << c.name << ": no point of " << c.behind << " outside " << c.frame;

    ASSERT_TRUE(OpenDialog(c.open)) << c.name;
    auto* button = behind->GetComponent<engine::Button>();
    ASSERT_TRUE(button) << c.behind;
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    ASSERT_TRUE(frame->activeInHierarchy()) << c.name;
    const std::string sceneBefore = scene();

    // The mouse over the control: it does not light, and a hit test there finds the dialog.
    EventSystem::QueuePointerHover(at);
    Step(4);
    EXPECT_FALSE(EventSystem::Hovers(behind)) << c.name;
    GameObject* hit = EventSystem::Raycast(at);
    EXPECT_FALSE(hit && Within(hit, behind)) << c.name;

    // The wheel there moves no list behind the dialog.
    EventSystem::QueueScroll(at, 1);
    Step(2);

    // A click there never reaches the control (the dialog may close on it, as is its way).
    EventSystem::QueuePointerDown(at, EventSystem::Source::Mouse);
    Step(1);
    EventSystem::QueuePointerUp(at);
    StepSeconds(1);
    EXPECT_EQ(clicks, 0) << c.name << ": the click reached " << c.behind;
    EXPECT_EQ(scene(), sceneBefore) << c.name;
}

const DialogCase kCases[] = {
    {"Settings", false, "TopBar/Settings", "SettingsPanel", "MenuArea/menuContent/KnockButton"},
    {"SettingsOverTopBar", false, "TopBar/Settings", "SettingsPanel", "TopBar/Themes"},
    {"CustomTable", false, "BottomBar/CustomTable", "CustomTable/Panel", "BottomBar/Exit"},
    {"Rules", false, "TopBar/Rules", "HowToPlay/Panel", "TopBar/Settings"},
    {"Shop", false, "TopBar/Themes", "ShopPanel/Panel", "BottomBar/Exit"},
    {"Profile", false, "TopBar/ProfileSlot/ProfileBadge", "ProfilePanel/Panel", "BottomBar/Exit"},
    {"Wheel", false, "RewardsButtons/WheelButton", "WheelPanel/Panel", "BottomBar/Exit"},
    {"Chest", false, "RewardsButtons/ChestSlot/ChestButton", "ChestWindow/Panel", "BottomBar/Exit"},
    {"Quests", false, "RewardsButtons/QuestsButton", "QuestBoard/Panel", "BottomBar/Exit"},
    {"Awards", false, "RewardsButtons/AchievementsButton", "AchievementBoard/Panel", "BottomBar/Exit"},
    {"ExitPopup", false, "BottomBar/Exit", "TryMoreAppsPopUp/Panel", "BottomBar/FreeCoins"},
    {"NotEnoughCoins", false, "show:Notice", "Notice/Panel", "BottomBar/Exit"},
    {"ShopOffer", false, "TopBar/Themes;show:ShopPanel/BuyItemPopup", "ShopPanel/BuyItemPopup/Panel",
     "BottomBar/Exit"},
    {"TableQuitQuestion", true, "back", "GameMenu/Exit/Panel", "GameMenu/MenuButton"},
    {"TableRules", true, "GameMenu/MenuButton;GameMenu/SlideMenu/Rules", "GameMenu/HowToPlay/Panel",
     "GameMenu/MenuButton"},
    {"RatingPopup", true, "show:RateUsPopup", "RateUsPopup/Panel", "GameMenu/MenuButton"},
    {"CoinsWarning", true, "show:WarningPopup", "WarningPopup/Panel", "GameMenu/MenuButton"},
    // The board covers the table (the table's menu button stays over it, so the player can leave);
    // its whole frame is the dialog, so the pile is tried under a part of it.
    {"ScoreBoard", true, "show:ScoreBoard/Panel", "ScoreBoard/Panel/Balance", "Piles/Stock"},
    {"InGameMenu", true, "GameMenu/MenuButton", "GameMenu/SlideMenu", "Piles/Stock"},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogBlocksTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
