/*
 * Table-driven check of which action buttons the human sees in a given state of the turn. Each
 * case picks who starts, the game mode, whether to draw and which cards to tap; the test plays up
 * to that point on one fixed deal and compares the complete set of shown buttons, so an unexpected
 * button fails just like a missing one.
 */
#include <gtest/gtest.h>

#include "game/table/BoardManager.h"
#include "tests/game/player/SeatFixture.h"

namespace {

using Buttons = std::set<std::string>;

struct ButtonCase {
    const char* name;
    bool humanFirst;
    Enums::GameMode mode;
    bool draw;                    // the human draws from the stock first
    // A tap toggles a card, and a drawn card arrives already selected. After a draw, tapping C2
    // therefore makes two selected cards, while tapping the drawn card leaves none.
    std::vector<CardValue> taps;  // then taps these hand cards
    Buttons shown;
};

// GoogleTest finds this by argument type and prints the case's name in failure messages; it has to
// stay in the namespace of ButtonCase.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// Hearts 4-5-6 make a run group; clubs 2 and 9 a two-card group.
SeatFixture::Deal MeldDeal(const ButtonCase& c) {
    SeatFixture::Deal d;
    d.human = {{3, 4}, {3, 5}, {3, 6}, {1, 2}, {1, 9}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    // The human draws {4, 8} when starting, but {2, 1} when the bot has played first and taken the
    // top card. Cases that tap the drawn card depend on this order.
    d.stockTop = {{4, 8}, {2, 1}, {3, 12}};
    d.humanFirst = c.humanFirst;
    d.mode = c.mode;
    return d;
}

// SeatFixture already brings the GoogleTest base class, so only the parameter interface is added.
class ButtonStatesTest : public SeatFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStatesTest, ShowsTheButtonsOfTheState) {
    const ButtonCase& c = GetParam();
    Start(MeldDeal(c));
    ASSERT_TRUE(UntilHumanTurn());
    if (c.draw) {
        ASSERT_TRUE(Press(user().newCardButton));
        // The drawn card has to reach the hand before the taps below can count on it.
        Settle();
    }
    for (const CardValue& v : c.taps)
        ASSERT_TRUE(Tap(v)) << v;
    EXPECT_EQ(ShownButtons(), c.shown);
}

const Enums::GameMode kKnock = Enums::GameMode::Knock, kNoKnock = Enums::GameMode::NoKnock;
const CardValue C2{1, 2}, C9{1, 9}, H4{3, 4}, H5{3, 5}, H6{3, 6};

// The lambda at the end turns each case's name into part of the test name, so names must be unique
// and use only letters, digits or underscores. In the last case the tap on {4, 8} deselects the
// drawn card, leaving just the three hearts selected: that allows Spread, but three cards rule out
// Discard.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonStatesTest,
    ::testing::Values(
        // The first turn of the round: no discard-pile draw and no Knock.
        ButtonCase{"FirstTurn", true, kKnock, false, {}, {"Draw"}},
        ButtonCase{"FirstTurnOneSelected", true, kKnock, false, {C2}, {"Draw"}},
        ButtonCase{"FirstTurnTwoSelected", true, kKnock, false, {C2, C9}, {"Draw", "Group"}},
        ButtonCase{"FirstTurnAfterDrawing", true, kKnock, true, {}, {"Discard", "ThrowHighest"}},
        ButtonCase{"AfterDrawingTwoSelected", true, kKnock, true, {C2}, {"Group", "ThrowHighest"}},
        // The bot played first: both piles and Knock, before and after drawing.
        ButtonCase{"LaterTurn", false, kKnock, false, {}, {"Draw", "TakeDiscard", "Knock"}},
        ButtonCase{"LaterTurnOneSelected", false, kKnock, false, {C9}, {"Draw", "TakeDiscard", "Knock"}},
        ButtonCase{"LaterTurnAfterDrawing", false, kKnock, true, {}, {"Discard", "ThrowHighest", "Knock"}},
        ButtonCase{
            "LaterTurnAfterDrawingNoneSelected", false, kKnock, true, {{2, 1}}, {"ThrowHighest", "Knock"}},
        // NoKnock never offers Knock.
        ButtonCase{"NoKnockLaterTurn", false, kNoKnock, false, {}, {"Draw", "TakeDiscard"}},
        ButtonCase{"NoKnockAfterDrawing", false, kNoKnock, true, {}, {"Discard", "ThrowHighest"}},
        // Spread: three or more selected, all from one meld group.
        ButtonCase{"ThreeOfARunGroup", true, kKnock, false, {H4, H5, H6}, {"Draw", "Group", "Spread"}},
        ButtonCase{"TwoOfARunGroup", true, kKnock, false, {H4, H5}, {"Draw", "Group"}},
        ButtonCase{"ThreeFromTwoGroups", true, kKnock, false, {H4, H5, C2}, {"Draw", "Group"}},
        ButtonCase{"ThreeOfARunAfterDrawing",
                   true,
                   kKnock,
                   true,
                   {{4, 8}, H4, H5, H6},
                   {"Group", "Spread", "ThrowHighest"}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

}  // namespace
