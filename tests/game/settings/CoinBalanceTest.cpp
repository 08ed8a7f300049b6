// The one owner of the coin balance: sums that cannot wrap, stored values outside the range read as
// the nearest valid one, and a change event that carries what the store holds.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/CoinFormat.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/HeadlessFixture.h"

using engine::PlayerPrefs;

class CoinBalanceTest : public testsupport::HeadlessFixture {};

TEST_F(CoinBalanceTest, StoredValuesOutsideTheRangeReadAsTheNearestValidOne) {
    struct Case {
        float stored;
        int read;
    };
    for (Case c : {Case{-1e30f, 0}, Case{-INFINITY, 0}, Case{-2147483648.0f, 0}, Case{-0.5f, 0},
                   Case{1e30f, INT_MAX}, Case{INFINITY, INT_MAX}, Case{4321.0f, 4321}}) {
        PlayerPrefs::SetFloat(Constants::coin, c.stored);
        EXPECT_EQ(CoinBalance::Coins(), c.read) << c.stored;
    }
}

TEST_F(CoinBalanceTest, AStakeFromADamagedNegativeBalanceLeavesZeroNotBillions) {
    for (float stored : {-1e30f, -INFINITY, -2147483648.0f}) {
        PlayerPrefs::SetFloat(Constants::coin, stored);
        EXPECT_EQ(CoinBalance::Take(1000), 0) << stored;
        EXPECT_EQ(UserPrefs::Coins(), 0) << stored;
    }
}

TEST_F(CoinBalanceTest, AWinPastTheIntegerLimitKeepsTheLargestBalance) {
    // The largest float below 2^31, the balance a near-full purse is stored as.
    UserPrefs::Coins(2147483520);
    EXPECT_EQ(CoinBalance::Add(4500000), INT_MAX);
    EXPECT_EQ(UserPrefs::Coins(), INT_MAX);
    EXPECT_EQ(CoinBalance::Add(INT64_MAX), INT_MAX);
    EXPECT_EQ(CoinBalance::Add(INT64_MIN), 0);
}

TEST_F(CoinBalanceTest, SumsSaturateAtBothEnds) {
    struct Case {
        int64_t a, b;
        int sum;
    };
    for (Case c : {Case{10, -20, 0}, Case{INT_MAX, 1, INT_MAX}, Case{0, INT64_MIN, 0},
                   Case{INT64_MAX, INT64_MIN, 0}, Case{500, 250, 750}})
        EXPECT_EQ(CoinBalance::SaturatingSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST_F(CoinBalanceTest, EveryChangeIsAnnouncedWithTheStoredBalance) {
    std::vector<int> seen;
    auto sub = CoinBalance::OnChanged.Subscribe([&seen](int coins) { seen.push_back(coins); });
    CoinBalance::Set(10000);
    CoinBalance::Take(1000);
    CoinBalance::Add(-20000);
    CoinBalance::Add(16777217);  // past 2^24 the float keeps only even whole numbers
    EXPECT_EQ(seen, (std::vector<int>{10000, 9000, 0, 16777216}));
    EXPECT_TRUE(CoinBalance::CanAfford(16777216));
    EXPECT_FALSE(CoinBalance::CanAfford(16777217));
}

TEST(CoinFormatTest, TheFreeFunctionFormatsTheDisplay) {
    EXPECT_EQ(GetStringFromCoin(500), "$ 500");
    EXPECT_EQ(GetStringFromCoin(1500), "$ 1.5 K");
    EXPECT_EQ(GetStringFromCoin(INT_MAX), "$ 214.75 Cr");
}
