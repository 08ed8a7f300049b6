// The stock and the discard pile.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "game/player/Draggable.h"
#include "tests/game/table/TableFixture.h"

using PilesTest = TableFixture;

TEST_F(PilesTest, DiscardsLieWithinTheirJitterAndTiltAndCannotBeTouched) {
    const int kDiscards = 300;
    // The suit cycles through 1..4 and the rank through 1..13. As 4 and 13 share no factor, the
    // first 52 discards are 52 different cards: i = 51 gives suit 4, rank 13, and i = 52 starts
    // again at suit 1, rank 1.
    for (int i = 0; i < kDiscards; ++i)
        Waste::instance->addCard(CardValue(i % 4 + 1, i % 13 + 1));
    Step(2);  // the tilts take 0.05 s
    Waste& waste = *Waste::instance;
    ASSERT_EQ(waste.wastePile.size(), static_cast<size_t>(kDiscards));
    ASSERT_EQ(waste.wastePileObjects.size(), static_cast<size_t>(kDiscards));
    // The starting values lie outside every expected range, so the first discard replaces both the
    // minimum and the maximum.
    float minX = 99, maxX = -99, minY = 99, maxY = -99, minTilt = 99, maxTilt = -99;
    for (int i = 0; i < kDiscards; ++i) {
        engine::GameObject* obj = waste.wastePileObjects[i].get();
        ASSERT_NE(obj, nullptr);
        engine::Vec3 p = obj->transform().localPosition;
        float tilt = obj->transform().localEulerAngles.z;
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(tilt, std::round(tilt));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        minTilt = std::min(minTilt, tilt), maxTilt = std::max(maxTilt, tilt);
        Card* card = obj->GetComponent<Card>();
        // wastePile and wastePileObjects run in parallel: index i must be the same card in both,
        // as value and as object.
        EXPECT_TRUE(card->CV.equals(waste.wastePile[i]));
        EXPECT_TRUE(card->isFaceUp);
        EXPECT_EQ(card->cardImage->sprite, CardModel::instance->getCardFace(card->CV.Suit, card->CV.Rank));
        EXPECT_FALSE(obj->GetComponent<engine::Button>()->IsInteractable());
        EXPECT_FALSE(obj->GetComponent<Draggable>()->enabled());
    }
    // The integer draws exclude their maximum: x -10..9, y -20..20, tilt -10..9; with 300 draws
    // every end value turns up.
    EXPECT_EQ(minX, -10);
    EXPECT_EQ(maxX, 9);
    EXPECT_EQ(minY, -20);
    EXPECT_EQ(maxY, 20);
    EXPECT_EQ(minTilt, -10);
    EXPECT_EQ(maxTilt, 9);
}

TEST_F(PilesTest, TheTopOfTheDiscardPileIsTheLastDiscard) {
    Waste& waste = *Waste::instance;
    waste.addCard(CardValue(1, 4));
    waste.addCard(CardValue(2, 9));
    waste.addCard(CardValue(3, 12));
    ASSERT_TRUE(waste.getCardValue().has_value());
    EXPECT_TRUE(waste.getCardValue()->equals(CardValue(3, 12)));
    EXPECT_EQ(waste.wastePile.size(), 3u);  // looking does not take
    // Taken before the draw, because afterwards back() is a different card. The Ref turns false
    // once its object is gone, and it is checked only after a Step, so the draw need not destroy
    // the object at once.
    engine::Ref<engine::GameObject> top = waste.wastePileObjects.back();
    auto drawn = waste.drawCard();
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(drawn->equals(CardValue(3, 12)));
    EXPECT_EQ(waste.wastePile.size(), 2u);
    EXPECT_EQ(waste.wastePileObjects.size(), 2u);
    Step();
    EXPECT_FALSE(top);  // its object is destroyed
    EXPECT_TRUE(waste.getCardValue()->equals(CardValue(2, 9)));
}

// An empty pile answers with an empty optional for a look and for a draw alike.
TEST_F(PilesTest, DrawingFromAnEmptyPileLogsAndGivesNothing) {
    EXPECT_FALSE(Waste::instance->getCardValue().has_value());
    EXPECT_FALSE(Waste::instance->drawCard().has_value());
    EXPECT_TRUE(Logged("No More Cards"));
    EXPECT_TRUE(Waste::instance->wastePileObjects.empty());
}

TEST_F(PilesTest, TheLastStockCardHidesTheStock) {
    // A known two-card deck replaces the dealt one. The stock draws from the dealer's deck, front
    // of the list first, so the 5 of suit 1 comes before the 13 of suit 4.
    Dealer::instance->deck = std::make_unique<Deck>(1);
    Dealer::instance->deck->cardValuesList = {CardValue(1, 5), CardValue(4, 13)};
    Stock& stock = *Stock::instance;
    auto first = stock.drawCard();
    ASSERT_TRUE(first && first->equals(CardValue(1, 5)));
    EXPECT_TRUE(stock.stock->activeSelf());
    EXPECT_EQ(Dealer::instance->cardsCounter->text, "1");
    auto last = stock.drawCard();
    ASSERT_TRUE(last && last->equals(CardValue(4, 13)));
    EXPECT_FALSE(stock.stock->activeSelf());
    EXPECT_EQ(Dealer::instance->cardsCounter->text, "0");
    // Taking the last card is a normal draw and logs nothing; only the draw after it finds the
    // deck empty.
    EXPECT_FALSE(Logged("No More Cards"));
    EXPECT_FALSE(stock.drawCard().has_value());
    EXPECT_TRUE(Logged("No More Cards"));
}

TEST_F(PilesTest, TheStockShowsItsPileOneRealSecondAfterItStarts) {
    Stock& stock = *Stock::instance;
    EXPECT_FALSE(stock.dummy1->gameObject()->activeSelf());
    EXPECT_FALSE(Dealer::instance->cardsCounter->gameObject()->activeSelf());
    // The extra 0.1 s carries the clock past the one-second mark.
    StepSeconds(1.1);
    EXPECT_TRUE(stock.dummy1->gameObject()->activeSelf());
    EXPECT_TRUE(Dealer::instance->cardsCounter->gameObject()->activeSelf());
    EXPECT_EQ(stock.dummy1->sprite, CardModel::instance->getCardBack());
    // The comparison above would also hold if both sprites were missing, so the sprite itself must
    // be valid too.
    EXPECT_TRUE(stock.dummy1->sprite.valid());
}
