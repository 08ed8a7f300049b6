// A stake the store refuses to keep (a full disk) is not played for: the deal ends with the store's
// notice before any card is dealt, and the balance stays what is stored.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/services/Toast.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScene.h"
#include "game/settings/CoinBalance.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/TestSeat.h"

namespace {

using testsupport::RefusedWrites;

class RefusedStakeTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::SceneManager::Register(GameScene::kName, [] {
            GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
        });
        dealt_ = Dealer::OnCardDealt.Subscribe([this] { ++dealtEvents; });
    }
    static int CardsHeld() {
        int cards = 0;
        for (int id = 1; id <= Dealer::noOfPlayer; ++id)
            if (auto* seat = dynamic_cast<testsupport::TestSeat*>(BoardManager::instance->GetSeat(id)))
                cards += static_cast<int>(seat->hand.size());
        return cards;
    }

    int dealtEvents = 0;
    engine::Event<>::Subscription dealt_;
};

TEST_F(RefusedStakeTest, AStakeThatIsNotStoredEndsTheDealBeforeAnyCard) {
    CoinBalance::Set(1000);
    BoardManager::betCoins = 250;
    Dealer::noOfPlayer = 3;
    RefusedWrites::Refuse("coin");
    engine::SceneManager::LoadScene(GameScene::kName);
    StepSeconds(10);
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    EXPECT_EQ(dealtEvents, 0);
    EXPECT_EQ(CardsHeld(), 0);
    EXPECT_EQ(BoardManager::instance->betCoinsText->text, "-");
    EXPECT_EQ(BoardManager::instance->userCoinsText->text, "$ 1000");
    EXPECT_EQ(std::count(engine::Toast::history().begin(), engine::Toast::history().end(),
                         "A change could not be saved. Is the disk full?"),
              1);
    EXPECT_EQ(LogCount("the stake of 250 coins was not stored"), 1);

    // Once the store keeps writes again, the next table plays for its stake.
    RefusedWrites::Allow();
    engine::SceneManager::LoadScene(GameScene::kName);
    ASSERT_TRUE(StepUntil([this] { return dealtEvents > 0; }, 15 * 30));
    EXPECT_EQ(CoinBalance::Coins(), 750);
    EXPECT_EQ(CardsHeld(), 15);
}

}  // namespace
