#include "game/table/Settlement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using Enums::GameState;

namespace {

struct Case {
    std::string name;
    GameState state;
    int knocker;
    std::vector<int> points;  // index i = player id i + 1; the human last
    int bet;
    int winner;
    std::vector<int64_t> rows;
    int64_t balanceChange;
    bool humanWon;  // GamesWon rises by one
};

class SettlementCases : public ::testing::TestWithParam<Case> {};

TEST_P(SettlementCases, RowsBalanceAndWins) {
    const Case& c = GetParam();
    Settlement::Result r = Settlement::Settle(c.state, c.knocker, c.points, c.bet);
    EXPECT_EQ(r.winnerId, c.winner);
    EXPECT_EQ(r.rowCoins, c.rows);
    EXPECT_EQ(r.balanceChange, c.balanceChange);
    EXPECT_EQ(r.humanWon, c.humanWon);
}

// clang-format off
const Case kCases[] = {
    // Knock, two seats: the bot wins a tie, so the human knocker is undercut and pays a second stake.
    {"HumanKnockTiedTwoSeats", GameState::Knock, 2, {8, 8}, 100, 1, {300, -200}, -100, false},
    {"HumanKnockWinsTwoSeats", GameState::Knock, 2, {9, 8}, 100, 2, {-100, 100}, 200, true},
    {"BotKnockWinsTwoSeats", GameState::Knock, 1, {4, 8}, 100, 1, {100, -100}, 0, false},
    {"BotKnockUndercutByHuman", GameState::Knock, 1, {8, 7}, 100, 2, {-200, 300}, 300, true},
    // Knock, three seats.
    {"BotTwoKnockUndercutByHuman", GameState::Knock, 2, {12, 5, 3}, 100, 3, {-200, -200, 400}, 400, true},
    {"BotTwoKnockUndercutByBotOne", GameState::Knock, 2, {4, 5, 9}, 100, 1, {400, -200, -200}, 0, false},
    {"BotTwoKnockLosesTieToBotOne", GameState::Knock, 2, {5, 5, 9}, 100, 1, {400, -200, -200}, 0, false},
    {"HumanKnockLosesTieThreeSeats", GameState::Knock, 3, {9, 6, 6}, 100, 2, {-200, 400, -200}, -100, false},
    {"HumanKnockWinsThreeSeats", GameState::Knock, 3, {9, 7, 6}, 100, 3, {-100, -100, 100}, 300, true},
    {"BotOneKnockWinsThreeSeats", GameState::Knock, 1, {2, 7, 6}, 50, 1, {50, -50, -50}, 0, false},
    // Tonk: the declaring seat takes the pot.
    {"HumanTonkThreeSeats", GameState::Tonk, 3, {14, 20, 0}, 100, 3, {-100, -100, 100}, 300, true},
    {"HumanTonkTwoSeats", GameState::Tonk, 2, {14, 0}, 500, 2, {-500, 500}, 1000, true},
    {"BotTonkThreeSeats", GameState::Tonk, 2, {14, 0, 3}, 100, 2, {-100, 100, -100}, 0, false},
    // Auto Tonk pays one stake more than the pot.
    {"HumanAutoTonkThreeSeats", GameState::AutoTonk, 3, {20, 30, 49}, 100, 3, {-100, -100, 100}, 400, true},
    {"HumanAutoTonkTwoSeats", GameState::AutoTonk, 2, {20, 50}, 100, 2, {-100, 100}, 300, true},
    {"BotAutoTonkThreeSeats", GameState::AutoTonk, 1, {49, 30, 49}, 100, 1, {100, -100, -100}, 0, false},
    // Auto Knock: the fewest points win; a bot wins a tie with the human.
    {"AutoKnockHumanTiedWithBotThreeSeats", GameState::AutoKnock, 0, {20, 6, 6}, 100, 2, {-100, 100, -100}, 0, false},
    {"AutoKnockHumanTiedWithBotTwoSeats", GameState::AutoKnock, 0, {6, 6}, 100, 1, {100, -100}, 0, false},
    {"AutoKnockHumanFewestThreeSeats", GameState::AutoKnock, 0, {20, 7, 6}, 100, 3, {-100, -100, 100}, 300, true},
    {"AutoKnockAfterKnockInLastTurn", GameState::AutoKnock, 3, {2, 7, 6}, 100, 1, {100, -100, -100}, 0, false},
    // Stakes whose pot is past the int range sum in 64 bits: the coin owner saturates the balance.
    {"HumanTonkAtEightHundredMillion", GameState::Tonk, 3, {14, 20, 0}, 800000000, 3,
     {-800000000, -800000000, 800000000}, 2400000000, true},
    {"HumanAutoTonkAtTheLargestStake", GameState::AutoTonk, 3, {20, 30, 49}, INT_MAX, 3,
     {-INT_MAX, -INT_MAX, INT_MAX}, 4 * int64_t{INT_MAX}, true},
    {"UndercutByTheHumanAtTheLargestStake", GameState::Knock, 1, {8, 7}, INT_MAX, 2,
     {-2 * int64_t{INT_MAX}, 3 * int64_t{INT_MAX}}, 3 * int64_t{INT_MAX}, true},
    {"UndercutHumanKnockerAtTheLargestStake", GameState::Knock, 3, {9, 6, 6}, INT_MAX, 2,
     {-2 * int64_t{INT_MAX}, 4 * int64_t{INT_MAX}, -2 * int64_t{INT_MAX}}, -int64_t{INT_MAX}, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Settlement, SettlementCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(SettlementWinner, TieRulesForTwoAndThreeSeats) {
    EXPECT_EQ(Settlement::GetWinnerId({8, 8}), 1);
    EXPECT_EQ(Settlement::GetWinnerId({8, 7}), 2);
    EXPECT_EQ(Settlement::GetWinnerId({3, 3, 3}), 1);
    EXPECT_EQ(Settlement::GetWinnerId({4, 3, 3}), 2);
    EXPECT_EQ(Settlement::GetWinnerId({4, 4, 3}), 3);
}

TEST(SettlementWinner, OtherSeatCountsHaveNoWinner) {
    EXPECT_EQ(Settlement::GetWinnerId({}), 0);
    EXPECT_EQ(Settlement::GetWinnerId({5}), 0);
    EXPECT_EQ(Settlement::GetWinnerId({5, 4, 3, 2}), 0);
    // With no winner every row loses and the human gains nothing.
    Settlement::Result r = Settlement::Settle(GameState::AutoKnock, 0, {5, 4, 3, 2}, 100);
    EXPECT_EQ(r.rowCoins, (std::vector<int64_t>{-100, -100, -100, -100}));
    EXPECT_EQ(r.balanceChange, 0);
    EXPECT_FALSE(r.humanWon);
    EXPECT_TRUE(Settlement::Settle(GameState::Knock, 0, {}, 100).rowCoins.empty());
}

// The largest stake of a table: its pot with every extra stake a settlement can pay (one seat's
// more) still fits the balance's range.
TEST(SettlementStake, TheLargestStakeKeepsThePotWithinTheBalance) {
    EXPECT_EQ(Settlement::MaxStake(2), 715827882);
    EXPECT_EQ(Settlement::MaxStake(3), 536870911);
    for (int seats : {2, 3}) {
        const int bet = Settlement::MaxStake(seats);
        std::vector<int> points(static_cast<size_t>(seats), 20);
        points.back() = 49;
        const Settlement::Result r = Settlement::Settle(GameState::AutoTonk, seats, points, bet);
        EXPECT_LE(r.balanceChange, INT_MAX) << seats;
        EXPECT_GT((int64_t{bet} + 1) * (seats + 1), INT_MAX) << seats;  // one coin more would not fit
    }
}

}  // namespace
