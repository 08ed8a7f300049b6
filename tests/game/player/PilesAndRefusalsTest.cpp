// What card players take for granted at the table: the stock and the discard pile are tapped or
// pulled from to draw, exactly while the matching button is shown; a card let go on the hand's
// empty space gets a group of its own; a refused action says why in the player's language.
#include <gtest/gtest.h>

#include "engine/services/Toast.h"
#include "engine/ui/EventSystem.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

class PilesAndRefusalsTest : public SeatFixture {
  protected:
    // The bot plays first, so the human starts out of turn and later finds a discard to take.
    static Deal BotFirstDeal() {
        Deal d;
        d.human = {S(2), H(9), C(12), D(7), S(13)};
        d.bot = {C(10), D(10), H(10), D(12), H(3)};
        d.stockTop = {H(1), D(2), H(4), D(4), C(6), C(7)};
        d.humanFirst = false;
        return d;
    }
    void ClickAt(engine::Vec2 at) {
        engine::EventSystem::PointerDown(at);
        engine::EventSystem::PointerUp(at);
        Step();
    }
    // A drag of the pointer from one point to another, let go there.
    void Pull(engine::Vec2 from, engine::Vec2 to) {
        engine::EventSystem::PointerDown(from);
        engine::EventSystem::PointerMove(from + engine::Vec2{0, 30});
        Step();
        engine::EventSystem::PointerMove((from + to) * 0.5f);
        Step();
        engine::EventSystem::PointerMove(to);
        engine::EventSystem::PointerUp(to);
        Step();
    }
    static CardValue StockTop() { return Dealer::instance->deck->cardValuesList.front(); }
    engine::Vec2 StockPoint() const { return CentreOf(Stock::instance->stock.get()); }
    engine::Vec2 HandPoint() const { return CentreOf(user().handCard.get()); }
    // The empty space of the hand at its left end, clear of its groups.
    engine::Vec2 HandSpace() const {
        engine::GameObject* hand = user().handCard.get();
        return CentreOf(hand) - engine::Vec2{hand->transform().size().x / 2 - 20, 0};
    }
    const std::string& LastToast() const {
        static const std::string none;
        return engine::Toast::history().empty() ? none : engine::Toast::history().back();
    }
};

TEST_F(PilesAndRefusalsTest, OnTheRoundsFirstTurnOnlyTheStockIsTaken) {
    Deal d = BotFirstDeal();
    d.humanFirst = true;
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_FALSE(user().faceupCardButton->gameObject()->activeSelf());
    ClickAt(DiscardPoint());
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_EQ(LastToast(), "On the first turn, draw from the stock");
    ClickAt(StockPoint());
    Settle();
    EXPECT_NE(Hand(H(1)), nullptr);
}

TEST_F(PilesAndRefusalsTest, TappingThePilesDrawsOnlyWhileTheirButtonsShow) {
    Start(BotFirstDeal());
    // The bot's turn: the stock refuses, and says why.
    ClickAt(StockPoint());
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_EQ(LastToast(), "Wait for your turn");

    ASSERT_TRUE(UntilHumanTurn());
    CardValue top = StockTop();
    ClickAt(StockPoint());
    Settle();
    EXPECT_EQ(HandValues().size(), 6u);
    EXPECT_NE(Hand(top), nullptr);
    ClickAt(StockPoint());
    Settle();
    EXPECT_EQ(HandValues().size(), 6u);
    EXPECT_EQ(LastToast(), "You have already drawn a card this turn");

    // The next turn: the bot's discard is taken by a tap on the pile.
    ASSERT_TRUE(Press(user().discardCardButton));
    ASSERT_TRUE(UntilTurnOver());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(user().faceupCardButton->gameObject()->activeSelf());
    CardValue discard = *Waste::instance->getCardValue();
    ClickAt(DiscardPoint());
    Settle();
    EXPECT_NE(Hand(discard), nullptr);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(PilesAndRefusalsTest, PullingFromTheStockIntoTheHandDraws) {
    Start(BotFirstDeal());
    ASSERT_TRUE(UntilHumanTurn());
    // Let go over the open table: nothing is drawn.
    Pull(StockPoint(), {640, 600});
    Settle();
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_TRUE(user().canDrawCard);
    CardValue top = StockTop();
    Pull(StockPoint(), HandPoint());
    Settle();
    EXPECT_EQ(HandValues().size(), 6u);
    EXPECT_NE(Hand(top), nullptr);
    EXPECT_TRUE(user().canDiscardCard);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(PilesAndRefusalsTest, TheDiscardPilesTopIsInTheFingerWhilePulled) {
    Start(BotFirstDeal());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(user().faceupCardButton->gameObject()->activeSelf());
    engine::Ref<engine::GameObject> top = Waste::instance->wastePileObjects.back();
    CardValue discard = *Waste::instance->getCardValue();
    // Held over the table: the pile's top is not on the pile; let go there, it is back.
    engine::EventSystem::PointerDown(DiscardPoint());
    engine::EventSystem::PointerMove(DiscardPoint() + engine::Vec2{0, 30});
    Step();
    engine::EventSystem::PointerMove({640, 600});
    Step();
    EXPECT_FALSE(top->activeSelf());
    engine::EventSystem::PointerUp({640, 600});
    Step();
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(HandValues().size(), 5u);
    // Pulled into the hand: taken.
    Pull(DiscardPoint(), HandPoint());
    Settle();
    EXPECT_NE(Hand(discard), nullptr);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(PilesAndRefusalsTest, ACardLetGoOnTheHandsEmptySpaceGetsAGroupOfItsOwn) {
    Deal d = BotFirstDeal();
    d.human = {S(2), S(3), S(9), D(7), D(8)};
    Start(d);
    engine::Ref<CardGroup> spades = GroupOf(S(2));
    size_t groups = user().groupedCards.size();
    Drag(S(9), HandSpace());
    Settle();
    EXPECT_EQ(user().groupedCards.size(), groups + 1);
    ASSERT_NE(GroupOf(S(9)), nullptr);
    EXPECT_EQ(GroupOf(S(9))->GetCardsCount(), 1);
    EXPECT_EQ(spades->GetCardsCount(), 2);
    // A card alone in its group stays in it.
    engine::Ref<CardGroup> alone = GroupOf(S(9));
    Drag(S(9), HandSpace());
    Settle();
    EXPECT_EQ(GroupOf(S(9)), alone.get());
    EXPECT_EQ(user().groupedCards.size(), groups + 1);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(PilesAndRefusalsTest, RefusedDropsSayWhyInThePlayersLanguage) {
    UserPrefs::Language("Hindi");
    Deal d = BotFirstDeal();
    Start(d);
    bot().LaySpread({C(10), D(10), H(10)});
    // Out of turn, on the discard pile.
    Drag(S(2), DiscardPoint());
    Settle();
    EXPECT_NE(Hand(S(2)), nullptr);
    EXPECT_EQ(LastToast(), "अपनी बारी का इंतज़ार करें");
    ASSERT_TRUE(UntilHumanTurn());
    // Before drawing.
    Drag(S(2), DiscardPoint());
    Settle();
    EXPECT_NE(Hand(S(2)), nullptr);
    EXPECT_EQ(LastToast(), "फेंकने से पहले एक पत्ता उठाएँ");
    // On a spread the card does not fit.
    Drag(S(2), CentreOf(bot().spreadCardManager->sprededCards.front().get()));
    Settle();
    EXPECT_NE(Hand(S(2)), nullptr);
    EXPECT_EQ(LastToast(), "यह पत्ता उस स्प्रेड में नहीं जुड़ सकता");
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(PilesAndRefusalsTest, DuringTheDealAClickOnTheStockSaysWaitForTheDeal) {
    for (const char* language : {"English", "Hindi", "Gujarati"}) {
        UserPrefs::Language(language);
        Start(BotFirstDeal(), /*wait=*/false);
        Step(3);
        ASSERT_NE(BoardManager::instance->gameState, Enums::GameState::Running) << language;
        ClickAt(StockPoint());
        EXPECT_EQ(LastToast(), LocalizationManager::LookupOrEnglish("toast_wait_for_deal")) << language;
        EXPECT_NE(LastToast(), LocalizationManager::LookupOrEnglish("toast_round_over")) << language;
    }
    UserPrefs::Language("English");
    Start(BotFirstDeal(), /*wait=*/false);
    Step(3);
    ClickAt(StockPoint());
    EXPECT_EQ(LastToast(), "Wait for the deal");
}

}  // namespace
