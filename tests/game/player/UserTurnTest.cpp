/*
 * Plays the opening of a round from the human's seat on one fixed deal and checks what the seat
 * holds, scores and shows after the deal and after each kind of draw. Start deals, UntilHumanTurn
 * steps to the turn, a press begins the draw and Settle lets the flying card land, so the hand is
 * checked only after that. CardsInOnePlace then shows that no card was lost or doubled on the way.
 * Two further tests cover the stored name and picture and the declare banner.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/profile/UserDP.h"
#include "game/settings/UserPrefs.h"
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
    // Only clubs come twice, as 2 and 7, and no rank repeats, so grouping by suit gives four
    // groups from five cards.
    d.human = {{1, 2}, {2, 9}, {3, 13}, {4, 5}, {1, 7}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    // Whoever draws first takes the 8 of spades, and the draw tests count on it.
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
    // Each card counts its full rank, the king 13, which makes 36.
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
    // The 5 of spades has the same suit, yet the drawn 8 is not merged into its group as it would
    // be at the deal.
    EXPECT_NE(own, GroupOf(S(5)));
    EXPECT_EQ(SelectedValues(), std::vector<CardValue>{S(8)});
    EXPECT_FLOAT_EQ(drawn->GetComponent<Card>()->cardImage->transform().localPosition.y, 40);
    EXPECT_EQ(ShownButtons(), (Buttons{"Discard", "ThrowHighest"}));
    EXPECT_EQ(user().points, 36 + 8);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(UserTurnTest, DrawingFromTheDiscardPileTakesItsTopCard) {
    Deal d = LooseDeal();
    // With the bot first, the human's turn begins with a card already on the pile.
    d.humanFirst = false;
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    // The bot threw the 8 of spades it drew.
    ASSERT_EQ(Waste::instance->getCardValue(), S(8));
    ASSERT_TRUE(Press(user().faceupCardButton));
    Settle();
    // The pile held one card, so taking it must empty the list of values and the list of objects
    // alike.
    EXPECT_TRUE(Waste::instance->wastePile.empty());
    EXPECT_TRUE(Waste::instance->wastePileObjects.empty());
    ASSERT_NE(Hand(S(8)), nullptr);
    EXPECT_EQ(GroupOf(S(8))->GetCardsCount(), 1);
    EXPECT_EQ(SelectedValues(), std::vector<CardValue>{S(8)});
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(UserTurnTest, DrawingFromAnEmptyPileLeavesTheTurnInItsDrawingState) {
    Start(LooseDeal());
    ASSERT_TRUE(UntilHumanTurn());
    user().OnDrawFromWastePile();  // nothing discarded yet
    Settle();
    // These two flags must stay as they were, or the press on the stock below would have no draw
    // left to make.
    EXPECT_TRUE(user().canDrawCard);
    EXPECT_FALSE(user().canDiscardCard);
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_TRUE(Logged("No More Cards"));
    ASSERT_TRUE(Press(user().newCardButton));  // the stock still serves
    Settle();
    EXPECT_EQ(HandValues().size(), 6u);
}

TEST_F(UserTurnTest, SeatShowsTheStoredNameAndPicture) {
    struct Case {
        int dp;
        int shown;
    };
    // Index 7 lies outside the pictures and falls back to 0.
    for (Case c : {Case{2, 2}, Case{0, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.dp);
        engine::Engine::Reset();
        UserPrefs::UserName("Asha");
        engine::PlayerPrefs::SetInt("DP", c.dp);
        Start(LooseDeal());
        EXPECT_EQ(user().userName->text, "Asha");
        EXPECT_EQ(user().playerImage->sprite, UserDP::instance->getSprite(c.shown));
    }
}

TEST_F(UserTurnTest, DeclareBannerFliesFromTheSeatAndGoesAfterASecond) {
    Start(LooseDeal());
    user().ShowDeclareAnimation("Spread");
    // A banner marked for destruction may still be listed among the children, so it is not
    // counted.
    auto banners = [this] {
        int n = 0;
        for (engine::GameObject* child : user().gameObject()->children())
            if (auto* t = child->GetComponentInChildren<engine::Text>();
                t && t->text == "Spread" && !child->destroyRequested())
                ++n;
        return n;
    };
    EXPECT_EQ(banners(), 1);
    engine::GameObject* banner = user().gameObject()->children().back();
    EXPECT_LT(banner->transform().position().y, 200);  // starts at the seat
    StepSeconds(0.9);
    EXPECT_EQ(banners(), 1);
    // ... and ends in the middle of the table.
    EXPECT_NEAR(banner->transform().position().x, 640, 1);
    EXPECT_NEAR(banner->transform().position().y, 360, 1);
    // 0.9 + 0.2 = 1.1 s, just past the banner's second.
    StepSeconds(0.2);
    EXPECT_EQ(banners(), 0);
}

}  // namespace
