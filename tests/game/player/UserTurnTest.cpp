#include <gtest/gtest.h>

#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

using Buttons = std::set<std::string>;

class UserTurnTest : public SeatFixture {};

// A hand of loose cards in four suits, and a bot hand that matters to nobody.
SeatFixture::Deal LooseDeal() {
    SeatFixture::Deal d;
    d.human = {{1, 2}, {2, 9}, {3, 13}, {4, 5}, {1, 7}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    d.stockTop = {{4, 8}, {2, 1}, {3, 4}, {1, 4}};
    return d;
}

TEST_F(UserTurnTest, DealIsRevealedAndGroupedBySuit) {
    Start(LooseDeal());
    // Clubs 2 and 7 together, then one group each for diamonds, hearts and spades, in suit order.
    ASSERT_EQ(user().groupedCards.size(), 4u);
    EXPECT_EQ(user().groupedCards[0]->GetCardsCount(), 2);
    EXPECT_EQ(GroupOf(C(2)), GroupOf(C(7)));
    EXPECT_EQ(GroupOf(D(9)), user().groupedCards[1].get());
    for (const auto& r : user().cardsObj)
        EXPECT_TRUE(r->GetComponent<Card>()->isFaceUp);
    EXPECT_EQ(user().points, 2 + 9 + 13 + 5 + 7);
    EXPECT_EQ(user().pointsText->text, "36");
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(UserTurnTest, DrawnCardGetsAGroupOfItsOwnSelectedAndRaised) {
    Start(LooseDeal());
    ASSERT_TRUE(UntilHumanTurn());
    EXPECT_TRUE(BoardManager::instance->firstTurn);
    ASSERT_TRUE(Press(user().newCardButton));
    EXPECT_FALSE(BoardManager::instance->firstTurn);
    // The card flies for 0.3 s before it joins the hand.
    Step(2);
    EXPECT_EQ(Hand(S(8)), nullptr);
    Settle();
    engine::GameObject* drawn = Hand(S(8));
    ASSERT_NE(drawn, nullptr);
    CardGroup* own = GroupOf(S(8));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetCardsCount(), 1);
    EXPECT_NE(own, GroupOf(S(5)));
    EXPECT_EQ(SelectedValues(), std::vector<CardValue>{S(8)});
    EXPECT_FLOAT_EQ(drawn->GetComponent<Card>()->cardImage->transform().localPosition.y, 40);
    EXPECT_EQ(ShownButtons(), (Buttons{"Discard", "ThrowHighest"}));
    EXPECT_EQ(user().points, 36 + 8);
    EXPECT_EQ(CardsInOnePlace(), "");
}

}  // namespace
