#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

class BadInputTest : public SeatFixture {
  protected:
    static Deal PlainDeal() {
        Deal d;
        d.human = {{1, 2}, {1, 7}, {1, 11}, {2, 9}, {4, 5}};
        d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
        d.stockTop = {{4, 8}, {2, 1}, {3, 4}, {1, 4}};
        return d;
    }
    // A card object of the table that is in nobody's hand, group, spread or pile: one in flight.
    engine::GameObject* FlyingCard() {
        for (engine::GameObject* root : engine::World::Get().rootObjects())
            for (Card* c : root->GetComponentsInChildren<Card>()) {
                engine::GameObject* o = c->gameObject();
                bool onPile = std::any_of(Waste::instance->wastePileObjects.begin(),
                                          Waste::instance->wastePileObjects.end(),
                                          [o](const auto& r) { return r.get() == o; });
                if (!user().inHand(o) && !onPile && !c->groupParent && !o->destroyRequested())
                    return o;
            }
        return nullptr;
    }
};

TEST_F(BadInputTest, TapsAndDragsDuringTheDealChangeNothingForGood) {
    Start(PlainDeal(), false);
    ASSERT_TRUE(StepUntil([this] { return User::instance && user().cardsObj.size() >= 3; }));
    // Mid-deal: select two face-down cards, group them, try to throw one.
    Tap(user().cardsObj[0]->GetComponent<Card>()->CV);
    Tap(user().cardsObj[1]->GetComponent<Card>()->CV);
    Press(user().GroupCardButton);
    Drag(user().cardsObj[2]->GetComponent<Card>()->CV, DiscardPoint());
    ASSERT_TRUE(StepUntil([this] { return user().groupedCards.size() == 3 && user().cardsInFlight() == 0; }));
    Settle();
    EXPECT_TRUE(Waste::instance->wastePile.empty());
    EXPECT_EQ(HandValues().size(), 5u);
    // The reveal still groups the hand by suit.
    EXPECT_EQ(GroupOf(C(2)), GroupOf(C(11)));
    EXPECT_NE(GroupOf(C(2)), GroupOf(D(9)));
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(BadInputTest, InputDuringTheFlightsOfADrawAndADiscard) {
    Start(PlainDeal());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Step();
    // The drawn card is in flight: tapping it selects nothing, a second draw does nothing, and a
    // group made meanwhile does not take it.
    engine::GameObject* flying = FlyingCard();
    ASSERT_NE(flying, nullptr);
    flying->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(SelectedValues().empty());
    Press(user().newCardButton);
    user().OnDrawFromStockPile();
    Tap(C(2));
    Tap(D(9));
    ASSERT_TRUE(Press(user().GroupCardButton));
    Settle();
    EXPECT_EQ(HandValues().size(), 6u);
    EXPECT_EQ(GroupOf(S(8))->GetCardsCount(), 1);
    EXPECT_EQ(SelectedValues(), std::vector<CardValue>{S(8)});
    EXPECT_EQ(CardsInOnePlace(), "");

    // The discard is in flight: nothing else can be thrown, by button or by drag.
    ASSERT_TRUE(Press(user().discardCardButton));
    Step();
    flying = FlyingCard();
    if (flying)
        flying->GetComponent<engine::Button>()->Press();
    Tap(C(7));
    Press(user().discardCardButton);
    user().findUnmeldedCards();
    Drag(C(11), DiscardPoint());
    ASSERT_TRUE(UntilTurnOver());
    Settle();
    EXPECT_EQ(Waste::instance->wastePile.size(), 1u);
    EXPECT_EQ(Waste::instance->getCardValue(), S(8));
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_EQ(CardsInOnePlace(), "");
}

}  // namespace
