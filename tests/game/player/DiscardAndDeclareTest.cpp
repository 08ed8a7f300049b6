/*
 * Plays the human seat through ways a turn or a round can end: throwing a card, emptying the hand,
 * knocking, or a hand that wins as dealt. Each test fixes the deal, starts the table, waits for
 * the moment it needs and then acts through taps, drags, buttons or keys. Cards fly and input is
 * queued, so the table is generally stepped between acting and checking. Deals are written as suit
 * and rank, with 1 to 4 for clubs, diamonds, hearts and spades.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"

#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/ScoreBoard.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

class DiscardAndDeclareTest : public SeatFixture {
  protected:
    // An empty optional equals no card, so a comparison with a card fails rather than crashes when
    // there is no value.
    std::optional<CardValue> Top() const { return Waste::instance->getCardValue(); }
    // The position of a card among its group's children.
    int IndexOf(CardValue v) { return Hand(v)->siblingIndex(); }
};

SeatFixture::Deal PlainDeal() {
    SeatFixture::Deal d;
    d.human = {{1, 2}, {1, 7}, {1, 11}, {2, 9}, {4, 5}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    // The first entry is the first card drawn: the 8 of spades when the human opens.
    d.stockTop = {{4, 8}, {2, 1}, {3, 4}, {1, 4}};
    return d;
}

TEST_F(DiscardAndDeclareTest, DiscardButtonThrowsTheSelectedCardAndEndsTheTurn) {
    Start(PlainDeal());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    // The drawn 8 lands already selected, so the tap on it below deselects it and leaves the jack
    // as the only choice.
    Settle();
    // Throw the jack instead of the drawn 8.
    ASSERT_TRUE(Tap(S(8)));
    ASSERT_TRUE(Tap(C(11)));
    ASSERT_TRUE(Press(user().discardCardButton));
    ASSERT_TRUE(UntilTurnOver());
    EXPECT_EQ(Top(), C(11));
    EXPECT_EQ(Hand(C(11)), nullptr);
    EXPECT_EQ(HandValues().size(), 5u);
    // The thrown jack no longer counts: the five cards left add up to 31.
    EXPECT_EQ(user().points, 2 + 7 + 9 + 5 + 8);
    EXPECT_FALSE(user().canDiscardCard);
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Running);
    // The bot plays next.
    EXPECT_TRUE(StepUntil([this] { return bot().turns == 1; }));
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DiscardAndDeclareTest, DroppingOnTheDiscardPileDiscardsOnlyAfterDrawing) {
    Start(PlainDeal());
    ASSERT_TRUE(UntilHumanTurn());
    // Before drawing: the card goes back to its group, at its old place, and nothing is thrown.
    CardGroup* clubs = GroupOf(C(7));
    // Read before the drag, because a card put back at the end of its group would still have the
    // right parent.
    int index = IndexOf(C(7));
    Drag(C(7), DiscardPoint());
    Settle();
    EXPECT_TRUE(Waste::instance->wastePile.empty());
    EXPECT_EQ(GroupOf(C(7)), clubs);
    EXPECT_EQ(Hand(C(7))->parent(), clubs->gameObject());
    EXPECT_EQ(IndexOf(C(7)), index);
    EXPECT_TRUE(SelectedValues().empty());
    EXPECT_TRUE(Logged("You can drop cards here"));

    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    // The drawn 8 is the selected card now, yet the dragged 7 is the one thrown.
    Drag(C(7), DiscardPoint());
    EXPECT_TRUE(Logged("Player e card discard karyu 6"));
    ASSERT_TRUE(UntilTurnOver());
    EXPECT_EQ(Top(), C(7));
    EXPECT_EQ(Hand(C(7)), nullptr);
    EXPECT_NE(Hand(S(8)), nullptr);
    EXPECT_TRUE(SelectedValues().empty());
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DiscardAndDeclareTest, DiscardingIsRefusedOutOfTurn) {
    Deal d = PlainDeal();
    d.humanFirst = false;
    Start(d);
    ASSERT_TRUE(StepUntil([this] { return bot().inTurn; }));
    ASSERT_TRUE(Tap(C(7)));
    EXPECT_FALSE(Press(user().discardCardButton));  // not shown
    // The hidden button cannot be pressed, so the handler is called directly to show that it
    // refuses by itself.
    user().OnDiscardCard();
    Drag(C(2), DiscardPoint());
    Settle();
    EXPECT_NE(Hand(C(7)), nullptr);
    EXPECT_NE(Hand(C(2)), nullptr);
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DiscardAndDeclareTest, ThrowHighestTakesTheFirstOfTheHighestLooseCards) {
    // Loose 9, K, K in that order; the spade J-Q-K run is a meld and keeps its king.
    Deal d;
    d.human = {{1, 9}, {2, 13}, {3, 13}, {4, 11}, {4, 12}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 1}, {2, 3}};
    d.stockTop = {{4, 13}};
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    // The drawn king of spades joins its run through the add-here button of the spade group.
    ASSERT_TRUE(PressGroupButton(GroupOf(S(11)), false));
    // Outside a meld this would be a third loose king, and the tie below would no longer be
    // between two.
    ASSERT_TRUE(GroupOf(S(13))->isMeld());
    ASSERT_TRUE(Press(user().throwHighestButton));
    ASSERT_TRUE(UntilTurnOver());
    // Equal ranks go by order in the hand, where diamonds stand before hearts.
    EXPECT_EQ(Top(), D(13));
    EXPECT_NE(Hand(H(13)), nullptr);
    EXPECT_NE(Hand(S(13)), nullptr);
}

TEST_F(DiscardAndDeclareTest, TheHKeyThrowsTheHighestOnlyWhileTheButtonIsShown) {
    Deal d;
    d.human = {{1, 9}, {2, 13}, {3, 2}, {4, 11}, {4, 12}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 1}, {2, 3}};
    d.stockTop = {{3, 3}};
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    engine::EventSystem::QueueKey('h');  // before drawing: nothing to throw yet
    Settle();
    EXPECT_EQ(HandValues().size(), 5u);
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    // The king of diamonds beats the queen of spades and the 9 of clubs, so no tie is involved.
    engine::EventSystem::QueueKey('h');
    ASSERT_TRUE(UntilTurnOver());
    EXPECT_EQ(Top(), D(13));
}

// Hearts 2 to 6: a five-card run in the hand.
SeatFixture::Deal RunDeal() {
    SeatFixture::Deal d;
    d.human = {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    d.stockTop = {{3, 7}, {1, 1}};
    return d;
}

TEST_F(DiscardAndDeclareTest, DiscardThatEmptiesTheHandDeclaresTonk) {
    Deal d = RunDeal();
    d.stockTop = {{1, 12}};
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    // The run goes down by its group's own button; the queen is then the only card.
    ASSERT_TRUE(PressGroupButton(GroupOf(H(2)), true));
    EXPECT_EQ(HandValues(), std::vector<CardValue>{C(12)});
    // Laying cards down does not end the turn while one is still in hand.
    EXPECT_FALSE(user().isPlayed);
    ASSERT_TRUE(Tap(C(12)));
    ASSERT_TRUE(Press(user().discardCardButton));
    ASSERT_TRUE(UntilTurnOver());
    Step();
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Tonk);
    EXPECT_EQ(BoardManager::instance->knockPlayerId, user().playerID);
    EXPECT_TRUE(user().knocked);
    EXPECT_EQ(user().points, 0);
    EXPECT_EQ(user().knockMsg, "Tonk");
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DiscardAndDeclareTest, SpreadThatEmptiesTheHandDeclaresTonk) {
    Start(RunDeal());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    // The drawn 7 of hearts joins the run, and the six cards are spread with the Spread button.
    ASSERT_TRUE(PressGroupButton(GroupOf(H(2)), false));
    // Joining the run has cleared the drawn 7's selection, so six taps select six cards; were it
    // still selected, its tap would drop it from the spread.
    for (int rank = 2; rank <= 7; ++rank)
        ASSERT_TRUE(Tap(H(rank)));
    ASSERT_TRUE(Press(user().SpreadCardsButton));
    ASSERT_TRUE(UntilTurnOver());
    Step();
    EXPECT_TRUE(user().cardsObj.empty());
    EXPECT_TRUE(user().groupedCards.empty());
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Tonk);
    EXPECT_TRUE(user().knocked);
    ASSERT_EQ(user().spreadCardManager->sprededCards.size(), 1u);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DiscardAndDeclareTest, SpreadOfCardsThatAreNotAMeldByThemselvesIsRefused) {
    Start(RunDeal());
    ASSERT_TRUE(UntilHumanTurn());
    // 2, 4 and 6 of a five-card run: the group is a meld, the three cards are not.
    for (int rank : {2, 4, 6})
        ASSERT_TRUE(Tap(H(rank)));
    // The button is shown and takes the press, so the refusal comes from the check on the cards,
    // and it leaves the hand and the selection as they were.
    ASSERT_TRUE(Press(user().SpreadCardsButton));
    Settle();
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_TRUE(user().spreadCardManager->sprededCards.empty());
    EXPECT_TRUE(Logged("<color=orange>Only a run or a set can be spread</color>"));
    EXPECT_EQ(SelectedValues().size(), 3u);
}

TEST_F(DiscardAndDeclareTest, KnockAfterDrawingEndsTheRoundWithTheDrawnCardInHand) {
    Deal d = PlainDeal();
    d.humanFirst = false;
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    ASSERT_TRUE(Press(user().KnockButton));
    ASSERT_TRUE(UntilTurnOver());
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Knock);
    EXPECT_EQ(BoardManager::instance->knockPlayerId, user().playerID);
    EXPECT_TRUE(user().knocked);
    EXPECT_EQ(user().knockMsg, "Knock");
    // Five dealt and one drawn: a knock takes no discard with it.
    EXPECT_EQ(HandValues().size(), 6u);
    // A declared hand is final: nothing more can be thrown.
    EXPECT_FALSE(user().canDiscardCard);
    EXPECT_EQ(ShownButtons(), std::set<std::string>{});
    // Cards can still be selected after the knock, but that does not bring the discard button
    // back.
    ASSERT_TRUE(Tap(C(2)));
    EXPECT_FALSE(Press(user().discardCardButton));
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DiscardAndDeclareTest, ABotsAutoTonkShowsItsWinningHandFaceUp) {
    Deal d;
    d.realBot = true;
    d.human = {S(2), H(3), C(4), D(5), S(6)};
    // The 49 counts each card at its rank: 13 + 13 + 12 + 10 + 1.
    d.bot = {C(13), D(13), C(12), C(10), C(1)};  // 49
    d.stockTop = {H(9), D(9)};
    Start(d);
    // The pointer is tested first because the wait begins while the button may not be there yet.
    ASSERT_TRUE(StepUntil([this] { return user().doneButton && user().doneButton->IsInteractable(); }));
    ASSERT_EQ(BoardManager::instance->gameState, Enums::GameState::AutoTonk);
    user().doneButton->Press();
    ASSERT_TRUE(StepUntil([] { return ScoreBoard::instance && ScoreBoard::instance->settled(); }));
    Seat* bot = BoardManager::instance->GetSeat(1);
    ASSERT_NE(bot, nullptr);
    // Checked first, since the loop below would pass without testing anything on an empty hand.
    ASSERT_EQ(bot->cardsObj.size(), 5u);
    for (const auto& card : bot->cardsObj)
        EXPECT_TRUE(card->GetComponent<Card>()->isFaceUp);
}

}  // namespace
