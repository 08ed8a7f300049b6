// The table's settings on the menu's settings panel: the opponents' points (shown by default), the
// animation speed (normal by default) and the opponents' strength (Normal by default), stored at once,
// remembered, and obeyed by the table.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/bots/Bot.h"
#include "game/shell/CustomeTable.h"
#include "game/shell/GameSettings.h"
#include "game/shell/Settings.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/game/shell/MenuFixture.h"

namespace {

class TableSettingsTest : public MenuFixture {
  protected:
    Settings& settings() { return *Find("SettingsPanel")->GetComponent<Settings>(); }
    std::vector<Bot*> Bots() const {
        std::vector<Bot*> out;
        for (int id = 1; id <= BoardManager::instance->playerCount(); ++id)
            if (auto* bot = dynamic_cast<Bot*>(BoardManager::instance->GetSeat(id)))
                out.push_back(bot);
        return out;
    }
};

TEST_F(TableSettingsTest, TheTablesSettingsStartAsTheRulesHaveThemAndAreStoredAtOnce) {
    Open(SceneController::MAINMENU);
    EXPECT_EQ(UserPrefs::ShowOpponentPoints(), 1);
    EXPECT_EQ(UserPrefs::AnimationSpeed(), 0);
    EXPECT_TRUE(settings().opponentPointsToggle->isOn());
    EXPECT_FALSE(settings().speedBtn[0]->interactable);  // normal is the one chosen
    EXPECT_TRUE(settings().speedBtn[1]->interactable);
    // The chosen one shows it: checked and pressed in; the other is drawn as any button.
    auto checked = [this](int i) {
        return settings().speedBtn[i]->gameObject()->FindChild("Check")->activeSelf();
    };
    auto tint = [this](int i) { return settings().speedBtn[i]->GetComponent<engine::Image>()->color.r; };
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
    EXPECT_LT(tint(0), 0.9f);
    EXPECT_EQ(tint(1), 1.0f);

    ASSERT_TRUE(settings().opponentPointsToggle->Press());
    EXPECT_EQ(UserPrefs::ShowOpponentPoints(), 0);
    ASSERT_TRUE(Press("SettingsPanel/SpeedFast"));
    EXPECT_EQ(UserPrefs::AnimationSpeed(), 1);
    EXPECT_TRUE(settings().speedBtn[0]->interactable);
    EXPECT_FALSE(settings().speedBtn[1]->interactable);
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    EXPECT_EQ(tint(0), 1.0f);

    // Remembered: the menu opened afresh shows them as stored.
    Open(SceneController::MAINMENU);
    EXPECT_FALSE(settings().opponentPointsToggle->isOn());
    EXPECT_FALSE(settings().speedBtn[1]->interactable);
    // A damaged stored value reads as the default.
    engine::PlayerPrefs::SetInt("animation_speed", 7);
    engine::PlayerPrefs::SetInt("show_opponent_points", -3);
    EXPECT_EQ(UserPrefs::AnimationSpeed(), 0);
    EXPECT_EQ(UserPrefs::ShowOpponentPoints(), 1);
}

TEST_F(TableSettingsTest, TheOpponentsPointsShowAtTheirSeatsUnlessTurnedOff) {
    OpenRunningTable();
    for (Bot* bot : Bots())
        EXPECT_TRUE(bot->pointsText->isActiveAndEnabled());

    UserPrefs::ShowOpponentPoints(0);
    OpenRunningTable();
    ASSERT_EQ(Bots().size(), 2u);
    for (Bot* bot : Bots()) {
        EXPECT_FALSE(bot->pointsText->isActiveAndEnabled());
        EXPECT_GT(bot->points, 0);  // still counted, only not shown
    }
}

TEST_F(TableSettingsTest, TheFastTableRunsAtTwiceTheSpeedAndTheMenuAtItsOwn) {
    UserPrefs::AnimationSpeed(1);
    OpenRunningTable();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    // The table's quit question pauses it; saying no goes back to the fast table.
    GameSettings* menu = nullptr;
    for (engine::GameObject* root : engine::World::Get().rootObjects())
        if (auto found = root->GetComponentsInChildren<GameSettings>(true); !found.empty())
            menu = found.front();
    ASSERT_NE(menu, nullptr);
    menu->OnExitClick();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    menu->DoConfirmQuitNo();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    menu->OnExitClick();
    menu->DoConfirmQuitYes();
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace

// The opponents' strength: Normal unless chosen, stored from the settings panel or the custom table
// (each showing the other's choice), and the table's bots play by it.
TEST_F(TableSettingsTest, TheOpponentsStrengthIsNormalUntilChosenAndTheBotsPlayByIt) {
    Open(SceneController::MAINMENU);
    EXPECT_EQ(UserPrefs::OpponentStrength(), 0);
    EXPECT_FALSE(settings().strengthBtn[0]->interactable);
    ASSERT_TRUE(Press("SettingsPanel/StrengthExpert"));
    EXPECT_EQ(UserPrefs::OpponentStrength(), 1);
    EXPECT_FALSE(settings().strengthBtn[1]->interactable);
    EXPECT_TRUE(settings().strengthBtn[0]->interactable);

    auto* custom = Find("CustomTable/Panel")->GetComponent<CustomeTable>();
    Find("CustomTable")->SetActive(true);
    Step();
    EXPECT_TRUE(custom->ExpertToggle->isOn());
    custom->OnToggleStrength(0);
    EXPECT_EQ(UserPrefs::OpponentStrength(), 0);

    UserPrefs::OpponentStrength(1);
    OpenRunningTable();
    for (Bot* bot : Bots())
        EXPECT_TRUE(bot->expert);
    // Any other stored value reads Normal.
    engine::PlayerPrefs::SetInt("opponent_strength", 7);
    EXPECT_EQ(UserPrefs::OpponentStrength(), 0);
}
