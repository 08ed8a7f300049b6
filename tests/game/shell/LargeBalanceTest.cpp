// Balances near the top of the range: the custom table's slider, the table it starts and the round
// it pays all stay within the balance's range, with no wrapped number on screen or in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shell/CustomeTable.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Settlement.h"
#include "tests/game/shell/MenuFixture.h"

namespace {

// These tests push the stake to the edge of int and check each place it passes through. The slider
// writes the static CustomeTable::betCoins, the menu's start copies it to BoardManager::betCoins,
// and Settlement works out the payout that goes back into CoinBalance. Balance and seat count must
// be set before the custom table is opened, since its slider's top depends on both.
class LargeBalanceTest : public MenuFixture {
  protected:
    CustomeTable& OpenCustomTable() {
        Open(MainMenuScene::kName);
        EXPECT_TRUE(Press("BottomBar/CustomTable"));
        Step(2);
        return *Find("CustomTable/Panel")->GetComponent<CustomeTable>();
    }
    bool LoadingTable() { return SceneController::instance->loadingRoutineRunning(); }
};

TEST_F(LargeBalanceTest, TheSliderTheTableAndThePayoutStayWithinTheRange) {
    // With the whole balance staked, balance plus seats times bet would just pass INT_MAX:
    // 537,000,000 + 3 × 537,000,000 and 716,000,000 + 2 × 716,000,000 are both 2,148,000,000,
    // against 2,147,483,647.
    for (int balance : {0, 537000000, 716000000, INT_MAX}) {
        for (int seats : {2, 3}) {
            SCOPED_TRACE(std::to_string(balance) + " coins, " + std::to_string(seats) + " seats");
            CoinBalance::Set(balance);
            Dealer::noOfPlayer = seats;
            CustomeTable& table = OpenCustomTable();
            table.betCoinSlider->SetNormalizedValue(1);
            // A balance of 1000 or less does not limit the slider, so with 0 coins the top is
            // still 500,000,000 or the table's limit, and the start itself has to refuse it.
            const int largest = std::min(balance > 1000 ? balance : 500000000, Settlement::MaxStake(seats));
            EXPECT_EQ(CustomeTable::betCoins, largest);
            EXPECT_EQ(table.betCoinText->text, "Bet Coins : " + std::to_string(largest));

            menu().OnClick(5);
            if (balance == 0) {
                EXPECT_TRUE(Shown("Notice"));
                EXPECT_FALSE(LoadingTable());
                continue;
            }
            ASSERT_TRUE(LoadingTable());
            const int bet = BoardManager::betCoins;
            EXPECT_EQ(bet, largest);

            // The stake, then the largest win a settlement pays: an Auto Tonk of the human.
            CoinBalance::Take(bet);
            std::vector<int> points(static_cast<size_t>(seats), 20);
            points.back() = 49;
            const Settlement::Result won = Settlement::Settle(Enums::GameState::AutoTonk, seats, points, bet);
            for (int64_t row : won.rowCoins)
                EXPECT_EQ(row < 0 ? -row : row, bet);
            // The bet was taken first, so balanceChange has to hold the stake as well as the
            // winnings: the net gain is seats × bet, stopped at INT_MAX.
            CoinBalance::Add(won.balanceChange);
            const int64_t exact = std::min<int64_t>(int64_t{balance} + int64_t{seats} * bet, INT_MAX);
            // The stored float keeps 24 bits: within its step of the exact sum.
            EXPECT_NEAR(static_cast<double>(CoinBalance::Coins()), static_cast<double>(exact), 128.0);
            EXPECT_GE(CoinBalance::Coins(), balance - 128);
        }
    }
}

TEST_F(LargeBalanceTest, FewerSeatsAllowALargerStakeAndMoreSeatsLowerIt) {
    CoinBalance::Set(INT_MAX);
    Dealer::noOfPlayer = 2;
    CustomeTable& table = OpenCustomTable();
    table.betCoinSlider->SetNormalizedValue(1);
    EXPECT_EQ(CustomeTable::betCoins, Settlement::MaxStake(2));
    // The toggle alone must lower the stake and its text, with no move of the slider.
    ASSERT_TRUE(table.ThreePlayerToggle->Press());
    EXPECT_EQ(CustomeTable::betCoins, Settlement::MaxStake(3));
    EXPECT_EQ(table.betCoinText->text, "Bet Coins : " + std::to_string(Settlement::MaxStake(3)));
    table.betCoinSlider->SetNormalizedValue(1);
    EXPECT_EQ(CustomeTable::betCoins, Settlement::MaxStake(3));
}

TEST_F(LargeBalanceTest, AStakePastTheTablesLargestIsLoweredToIt) {
    CoinBalance::Set(INT_MAX);
    Open(MainMenuScene::kName);
    // The stake is below the INT_MAX balance, so the coin check passes and only the table's limit
    // can lower it.
    menu().SceneConfig(Enums::GameMode::Knock, 3, 2143648896);
    ASSERT_TRUE(LoadingTable());
    EXPECT_EQ(BoardManager::betCoins, Settlement::MaxStake(3));
}

}  // namespace
