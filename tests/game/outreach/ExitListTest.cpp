#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/EventSystem.h"
#include "game/outreach/MoreGames.h"
#include "tests/game/shell/MenuFixture.h"

namespace {

// The main menu with the default service settings: the more-games list is the one in data/, read
// through its file:// address.
class ExitListTest : public MenuFixture {
  protected:
    MoreGames& games() { return *Find("TryMoreAppsPopUp/Panel/List")->GetComponent<MoreGames>(); }
    void Exit() {
        engine::EventSystem::BackKey();
        engine::EventSystem::BackKey();
    }
};

TEST_F(ExitListTest, OnlineTheExitPopupShowsTheListKeptFromTheService) {
    Open(MainMenuScene::kName);
    Step(3);
    ASSERT_EQ(games().Entries().size(), 5u);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "App_Data.bin"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "appStar Sudoku.png"));

    // A later visit to the menu builds it from the kept file when the exit flow asks for it.
    Open(MainMenuScene::kName);
    Exit();
    EXPECT_TRUE(menu().tryMoreAppsShown());
    EXPECT_FALSE(engine::Application::quitRequested());
    Step(2);
    EXPECT_EQ(games().Entries().size(), 5u);
    EXPECT_TRUE(Press("TryMoreAppsPopUp/Panel/Close"));
    EXPECT_FALSE(menu().tryMoreAppsShown());
}

// The first visit makes the list and fetches its icons while the popup is still closed: they are
// written to the data folder but no picture is kept until the popup opens and reads them back.
TEST_F(ExitListTest, TheClosedPopupKeepsNoIconsAndTheOpenOneShowsThem) {
    Open(MainMenuScene::kName);
    Step(3);
    ASSERT_EQ(games().Entries().size(), 5u);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "appStar Sudoku.png"));
    EXPECT_EQ(games().icons().kept(), 0);

    Exit();
    Step(2);
    EXPECT_GT(games().icons().kept(), 0);
    EXPECT_TRUE(Press("TryMoreAppsPopUp/Panel/Close"));
    Step(1);
    EXPECT_EQ(games().icons().kept(), 0);
}

TEST_F(ExitListTest, OnlineWithNoListKeptTheExitQuits) {
    engine::ServiceSettings s = engine::ServiceSettings::Current();
    s.moreGames.androidId = "none.json";
    engine::ServiceSettings::Set(s);
    Open(MainMenuScene::kName);
    Exit();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(menu().tryMoreAppsShown());
}

TEST_F(ExitListTest, OfflineTheExitShowsThePopupWithNoList) {
    MoreGames::internetAvailable = [] { return false; };
    Open(MainMenuScene::kName);
    Exit();
    EXPECT_TRUE(menu().tryMoreAppsShown());
    EXPECT_TRUE(games().Entries().empty());
    EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
