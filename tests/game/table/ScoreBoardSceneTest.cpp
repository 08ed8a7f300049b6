#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameScene.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/ScoreBoard.h"
#include "game/table/ScoreItem.h"
#include "tests/support/DrawListProbe.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestSeat.h"

namespace {

// The table scene with test seats, played from the deal to the score board and on to the next round.
class ScoreBoardSceneTest : public testsupport::HeadlessFixture {
  protected:
    void Load(int players) {
        Dealer::noOfPlayer = players;
        engine::SceneManager::Register(GameScene::kName, [] {
            GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
        });
        engine::SceneManager::LoadScene(GameScene::kName);
        Step();
    }

    // The instance is tested first because there may be no board yet. The limit of 15 * 900 =
    // 13500 ends the wait if a round never settles.
    bool PlayToTheBoard() {
        return StepUntil([] { return ScoreBoard::instance && ScoreBoard::instance->settled(); }, 15 * 900);
    }
};

class ScoreBoardSceneSeats : public ScoreBoardSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScoreBoardSceneSeats, SettledRoundMovesTheStoredBalanceAndWins) {
    const int players = GetParam();
    UserPrefs::Coins(1000);
    UserPrefs::GamesWon(0);
    BoardManager::betCoins = 100;
    Load(players);
    ASSERT_TRUE(PlayToTheBoard());
    // The test does not fix who wins, so the expected values come from the board's own result.
    const Settlement::Result& r = ScoreBoard::instance->lastResult();
    // The stake went at the deal; the settlement pays the rest.
    EXPECT_EQ(UserPrefs::Coins(), 900 + r.balanceChange);
    EXPECT_EQ(UserPrefs::GamesWon(), r.humanWon ? 1 : 0);
    EXPECT_EQ(static_cast<int>(ScoreBoard::instance->playerScores.size()), players);
    // The human has the highest id and the top row, while playerScores below is indexed by id - 1.
    engine::GameObject* first = ScoreBoard::instance->content->child(0);
    EXPECT_EQ(first->GetComponent<ScoreItem>()->playerId, players);
    // Every seat's hand now sits on its row.
    for (int id = 1; id <= players; ++id) {
        Seat* seat = BoardManager::instance->GetSeat(id);
        EXPECT_TRUE(seat->handCard->IsChildOf(ScoreBoard::instance->playerScores[id - 1].get()));
    }
}

// The rows start just under the balance at the top of the board, with no empty band between, and
// end above the line that says how the round ended.
TEST_P(ScoreBoardSceneSeats, TheRowsHangRightUnderTheBalance) {
    Load(GetParam());
    ASSERT_TRUE(PlayToTheBoard());
    Step(2);
    using testsupport::DrawListProbe;
    engine::GameObject* panel = ScoreBoard::instance->scoreBoard.get();
    const DrawListProbe::Rect balance = DrawListProbe::ScreenRect(panel->FindChild("Balance"));
    const DrawListProbe::Rect first = DrawListProbe::ScreenRect(ScoreBoard::instance->content->child(0));
    const DrawListProbe::Rect last = DrawListProbe::ScreenRect(
        ScoreBoard::instance->content->child(ScoreBoard::instance->content->childCount() - 1));
    const DrawListProbe::Rect result =
        DrawListProbe::ScreenRect(ScoreBoard::instance->resultText->gameObject());
    EXPECT_GE(first.y0, balance.y1);
    EXPECT_LE(first.y0 - balance.y1, 16) << "an empty band between the balance and the rows";
    EXPECT_LE(last.y1, result.y0 + 1);
}

INSTANTIATE_TEST_SUITE_P(Seats, ScoreBoardSceneSeats, ::testing::Values(2, 3));

TEST_F(ScoreBoardSceneTest, NextRoundReloadsTheTable) {
    UserPrefs::Coins(1000);
    Load(3);
    ASSERT_TRUE(PlayToTheBoard());
    // The round number and the old board are kept before the press, since the reload replaces what
    // the statics hold.
    const int round = BoardManager::round;
    engine::Ref<ScoreBoard> oldBoard = ScoreBoard::instance;
    ASSERT_TRUE(ScoreBoard::instance->nextRound->GetComponent<engine::Button>()->Press());
    Step(2);
    EXPECT_FALSE(oldBoard);
    ASSERT_TRUE(ScoreBoard::instance);
    EXPECT_FALSE(ScoreBoard::instance->settled());
    EXPECT_TRUE(StepUntil([&] { return BoardManager::round == round + 1; }, 15 * 60));
}

}  // namespace
