// The table advances the achievement counters: "welcome" at the end of every round, the eight
// "won..." ids when the human wins.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/rewards/AchievementCounter.h"
#include "game/scenes/GameScene.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/ScoreBoard.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/TestSeat.h"

namespace rewardstest {
namespace {

const char* const kWon[] = {"won10", "won50", "won100", "won150", "won200", "won250", "won500", "won1000"};

class TableAchievementTest : public RewardsFixture {
  protected:
    // A counter whose progress can't be read gives -1, so a missing one is never taken for a
    // counter standing at 0.
    static int Count(const std::string& id) {
        return AchievementCounter::Read(Counter(id)).progress.value_or(-1);
    }
};

TEST_F(TableAchievementTest, EveryRoundAdvancesWelcomeAndAWinTheWonIds) {
    // The achievement board was built once; the two quests may not have been drawn yet.
    LoadMenu();
    // Written after the menu has loaded, so that both counters start from a known 0. The other
    // seven won ids rely on the board's own starting values.
    StoreCounter("welcome", 0, false);
    StoreCounter("won10", 0, false);
    UserPrefs::Coins(100000);
    BoardManager::betCoins = 100;
    Dealer::noOfPlayer = 2;
    engine::SceneManager::Register(GameScene::kName, [] {
        GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
    });
    // The hands are not fixed, so the score board is asked who won. If the human won rounds 1 and
    // 3, the won ids would read 1, 1, 2, 2 while welcome reads 1, 2, 3, 4.
    int wins = 0;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        engine::SceneManager::LoadScene(GameScene::kName);
        // This frame lets the new table replace the old one. Without it the previous round's
        // settled score board could still be the instance, and the wait below would end at once.
        Step();
        ASSERT_TRUE(
            StepUntil([] { return ScoreBoard::instance && ScoreBoard::instance->settled(); }, 15 * 900));
        Step();
        wins += ScoreBoard::instance->lastResult().humanWon ? 1 : 0;
        EXPECT_EQ(Count("welcome"), round);
        for (const char* id : kWon)
            EXPECT_EQ(Count(id), wins) << id;
    }
    EXPECT_EQ(UserPrefs::GamesWon(), wins);
}

// No menu is loaded here, so no board has stored any counters. The round still reports its
// achievement in the log, but it must not create a counter by itself.
TEST_F(TableAchievementTest, ARoundBeforeAnyBoardWasBuiltCountsNothing) {
    UserPrefs::Coins(100000);
    BoardManager::betCoins = 100;
    Dealer::noOfPlayer = 2;
    engine::SceneManager::Register(GameScene::kName, [] {
        GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
    });
    engine::SceneManager::LoadScene(GameScene::kName);
    Step();
    ASSERT_TRUE(StepUntil([] { return ScoreBoard::instance && ScoreBoard::instance->settled(); }, 15 * 900));
    Step();
    EXPECT_TRUE(Logged("Achievement welcome "));
    EXPECT_EQ(Counter("welcome"), "");
    EXPECT_EQ(Counter("won10"), "");
}

}  // namespace
}  // namespace rewardstest
