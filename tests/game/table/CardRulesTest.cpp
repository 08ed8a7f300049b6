// Rules over card values alone: next seat, deck build and shuffle, face positions and log names,
// the coin display format.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/table/BoardManager.h"
#include "game/table/CardModel.h"
#include "game/table/Deck.h"
#include "game/table/MathUtil.h"

TEST(MathUtilTest, NextSeatRunsDownwardAndWrapsFromOneToN) {
    // The table size is first here but second in getNextPlayerId; both are ints, so swapped
    // arguments would still compile. Three seats go 3, 2, 1, 3, and two simply alternate.
    struct Case {
        int n, current, next;
    };
    for (Case c : {Case{3, 3, 2}, Case{3, 2, 1}, Case{3, 1, 3}, Case{2, 2, 1}, Case{2, 1, 2}})
        EXPECT_EQ(MathUtil::getNextPlayerId(c.current, c.n), c.next)
            << "n=" << c.n << " current=" << c.current;
}

TEST(DeckTest, OnePackHasEveryCardOnceAndTheShuffleMovesEveryCard) {
    for (uint64_t seed : {1ull, 2ull, 77ull, 12345ull}) {
        // The seed has to be set before the deck is built, because the constructor itself
        // shuffles: no shuffleDeck call follows, yet the cards must be out of place.
        engine::Random::InitState(seed);
        Deck deck(1);
        ASSERT_EQ(deck.getDeckCount(), 52);
        std::set<std::pair<int, int>> seen;
        int perSuit[5] = {};
        for (int i = 0; i < 52; ++i) {
            const CardValue& v = deck.cardValuesList[i];
            seen.insert({v.Suit, v.Rank});
            ++perSuit[v.Suit];
            // The build put suit s, rank r at 13 (s - 1) + r - 1.
            EXPECT_NE(13 * (v.Suit - 1) + v.Rank - 1, i) << "seed " << seed << " left a card in place";
        }
        // The set drops repeats, so 52 distinct pairs among 52 cards means none is doubled or
        // lost.
        EXPECT_EQ(seen.size(), 52u);
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(perSuit[s], 13);
    }
}

TEST(DeckTest, ShuffleLeavesTinyDecksAlone) {
    Deck deck(1);
    // A lone card has no other place to go, so a shuffle that insisted on moving it could not
    // finish.
    deck.cardValuesList = {CardValue(2, 5)};
    deck.shuffleDeck();
    ASSERT_EQ(deck.getDeckCount(), 1);
    deck.cardValuesList.clear();
    deck.shuffleDeck();
    EXPECT_FALSE(deck.hasCardValues());
}

TEST(DeckTest, FixtureCardsGoOnTopInOrderAndTheDeckKeepsOneOfEach) {
    Deck deck(1);
    // The ace of spades is listed twice, yet the count stays 52: listed cards are moved up, not
    // added, and the repeat takes no second slot.
    deck.PutOnTop({CardValue(4, 1), CardValue(1, 13), CardValue(4, 1)});
    ASSERT_EQ(deck.getDeckCount(), 52);
    EXPECT_TRUE(deck.cardValuesList[0].equals(CardValue(4, 1)));
    EXPECT_TRUE(deck.cardValuesList[1].equals(CardValue(1, 13)));
    CardValue top = deck.dealCardValue();
    EXPECT_TRUE(top.equals(CardValue(4, 1)));
    EXPECT_EQ(deck.getDeckCount(), 51);
}

TEST(CardValueTest, OrderingAndComparison) {
    CardValue fiveClubs(1, 5), fiveSpades(4, 5);
    // The operators look at rank alone, while equals also needs the suit, so two cards can be
    // neither less nor greater and still differ.
    EXPECT_FALSE(fiveClubs < fiveSpades);
    EXPECT_FALSE(fiveClubs > fiveSpades);
    EXPECT_TRUE(fiveClubs <= fiveSpades);
    EXPECT_TRUE(fiveClubs >= fiveSpades);
    EXPECT_FALSE(fiveClubs.equals(fiveSpades));
    EXPECT_EQ(CardValue(1, 13).CompareTo(CardValue(2, 1)), -1);  // suit first
    EXPECT_EQ(CardValue(1, 1).CompareTo(CardValue(1, 2)), -1);   // the ace is rank 1
    EXPECT_EQ(CardValue(3, 7).CompareTo(CardValue(3, 7)), 0);
}

TEST(CardModelTest, FacePositionsPutTheAceLastInItsSuit) {
    struct Case {
        int suit, rank, position;
    };
    // Ranks 2 to 13 sit at 13 (suit - 1) + rank - 2, so suit 3 rank 10 gives 26 + 8 = 34; the ace
    // takes offset 12. A suit or rank out of range gives -1.
    for (Case c : {Case{4, 1, 51}, Case{1, 2, 0}, Case{1, 13, 11}, Case{1, 1, 12}, Case{2, 2, 13},
                   Case{3, 10, 34}, Case{0, 5, -1}, Case{5, 5, -1}, Case{1, 0, -1}, Case{1, 14, -1}})
        EXPECT_EQ(CardModel::FacePosition(c.suit, c.rank), c.position) << c.suit << "/" << c.rank;
}

TEST(CardModelTest, LogNames) {
    EXPECT_EQ(CardModel::getSuit(1), "Club");
    EXPECT_EQ(CardModel::getSuit(4), "Spade");
    EXPECT_EQ(CardModel::getSuit(7), "7");
    EXPECT_EQ(CardModel::getRank(0), "Joker");
    EXPECT_EQ(CardModel::getRank(1), "1");
    EXPECT_EQ(CardModel::getRank(12), "Queen");
    // The log names take 14 as the ace and print rank 1 as a bare number, unlike CardValue, where
    // the ace is 1.
    EXPECT_EQ(CardModel::getRank(14), "Ace");
    EXPECT_EQ(CardModel::getRank(15), "<color=red>NC</color>");
}

TEST(CoinFormatTest, GetStringFromCoin) {
    struct Case {
        int coins;
        const char* text;
    };
    // K starts only above 1000, but L and Cr start exactly at 100000 and 10000000. The unit is
    // picked before rounding, so 99999 becomes 99.999 and shows as 100 K, not 1 L.
    for (Case c : {
             Case{500, "$ 500"},
             Case{1000, "$ 1000"},
             Case{0, "$ 0"},
             Case{1001, "$ 1 K"},
             Case{1500, "$ 1.5 K"},
             Case{2000, "$ 2 K"},
             Case{99999, "$ 100 K"},
             Case{100000, "$ 1 L"},
             Case{123456, "$ 1.23 L"},
             Case{9999999, "$ 100 L"},
             Case{10000000, "$ 1 Cr"},
             Case{2147483647, "$ 214.75 Cr"},
             // Exact halves go to the even neighbour; 1.135 is a little under the half in float.
             Case{1125, "$ 1.12 K"},
             Case{1375, "$ 1.38 K"},
             Case{1135, "$ 1.13 K"},
         })
        EXPECT_EQ(BoardManager::GetStringFromCoin(c.coins), c.text) << c.coins;
}
