/*
 * Checks the questions a bot asks about its cards: whether a card would complete a run or set,
 * which partners it would use, and what its group allows. Searches by value run on loose card
 * objects built directly under the canvas, while questions about groups need cards placed in a
 * real group or dealt to a seated bot. The fixture therefore seats one bot before each test, which
 * also creates the canvas that the card builders use.
 */
#include "game/bots/BotHelper.h"

#include <gtest/gtest.h>

#include "tests/game/bots/BotTableFixture.h"

using namespace bottest;
using engine::GameObject;

namespace {

class BotHelperTest : public BotTableFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first, then SeatTable, which creates the canvas and fills bots;
        // bots[0] does not exist before that.
        BotTableFixture::SetUp();
        SeatTable(1);
        bot = bots[0];
    }

    // A hand of loose cards (no groups).
    std::vector<engine::Ref<GameObject>> Hand(const Values& values) {
        // Unlike Deal, this leaves the values in the dealer's deck and does not add the cards to
        // the bot's hand.
        std::vector<engine::Ref<GameObject>> hand;
        for (const CardValue& v : values) {
            GameObject* card = engine::Instantiate(BuildPlainCard, canvas);
            card->GetComponent<Card>()->CV = v;
            hand.emplace_back(card);
        }
        return hand;
    }

    // Cards in a group that keeps a finished meld (no bot to lay it down), as a pure run in hand.
    std::vector<engine::Ref<GameObject>> PureRun(const Values& values) {
        auto cards = Hand(values);
        GameObject* obj = GameObject::Create("Run", canvas);
        // The returned cards are the same objects that were grouped, so queries on them see this
        // group.
        obj->AddComponent<BotCardGroup>()->addCards(cards);
        return cards;
    }

    Bot* bot = nullptr;
};

// One question to isMakingSeq: the card, the loose hand it is asked against, and the expected
// answer.
struct SeqCase {
    CardValue card;
    Values hand;
    bool making;
};

TEST_F(BotHelperTest, IsMakingSeqLooksForTwoPartners) {
    // Partners may be two above, two below or one on each side. Runs do not wrap, so 13S with 12S
    // and 1S fails; 2H with 1H and 4H has a gap, and 8D is the wrong suit for 7C.
    const SeqCase cases[] = {
        {H(2), {H(1), H(3)}, true},    {H(2), {H(1), H(4)}, false}, {S(13), {S(12), S(1)}, false},
        {S(13), {S(11), S(12)}, true}, {H(1), {H(2), H(3)}, true},  {H(12), {H(11), H(13)}, true},
        {H(12), {H(10), H(11)}, true}, {C(7), {C(8), C(9)}, true},  {C(7), {C(5), C(6)}, true},
        {C(7), {C(6), D(8)}, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(Str(tc.card) + " with " + Str(tc.hand));
        EXPECT_EQ(BotHelper::isMakingSeq(tc.card, Hand(tc.hand)), tc.making);
    }
}

TEST_F(BotHelperTest, CardsOfAPureRunAreNotPartners) {
    auto hand = PureRun({C(4), C(5), C(6)});
    auto loose = Hand({C(8)});
    // If the run's cards counted, 7C would have 5C and 6C below it, or 6C and 8C around it. Only
    // the loose 8C remains, so the answer is false.
    hand.push_back(loose[0]);
    ASSERT_TRUE(BotHelper::isPartOfPureMeld(hand[2].get()));
    ASSERT_TRUE(BotHelper::isPartOfMeld(hand[2].get()));
    EXPECT_FALSE(BotHelper::isMakingSeq(C(7), hand));
    EXPECT_FALSE(BotHelper::hasThisCards({C(6)}, hand));
    EXPECT_TRUE(BotHelper::hasThisCards({C(8)}, hand));
}

TEST_F(BotHelperTest, GetMakingSeqTriesInOrder) {
    // An ace or a king gives its partners without looking at the hand.
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(1), {})), "2H 3H");
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(13), {})), "12H 11H");
    // Two above are preferred, then two below, then one on each side. Taking 7H and then 3H out of
    // the hand steps 5H through those choices, and the text comparison also fixes the order of the
    // partners.
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(5), Hand({H(3), H(4), H(6), H(7)}))), "6H 7H");
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(5), Hand({H(3), H(4), H(6)}))), "4H 3H");
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(5), Hand({H(4), H(6)}))), "6H 4H");
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(12), Hand({H(10), H(11)}))), "10H 11H");
    EXPECT_EQ(Str(BotHelper::getMakingSeq(H(2), Hand({H(3), H(4)}))), "3H 4H");
    // 7H and 8H are consecutive, but without 6H they do not connect to 5H.
    EXPECT_TRUE(BotHelper::getMakingSeq(H(5), Hand({H(7), H(8)})).empty());
}

// Two more cards of the same rank are needed: 9C alone is too few, and 8S does not stand in for a
// second nine.
TEST_F(BotHelperTest, IsMakingSetNeedsTwoOtherSuits) {
    EXPECT_FALSE(BotHelper::isMakingSet(H(9), Hand({C(9)})));
    EXPECT_TRUE(BotHelper::isMakingSet(H(9), Hand({C(9), S(9)})));
    EXPECT_FALSE(BotHelper::isMakingSet(H(9), Hand({C(9), S(8)})));
}

TEST_F(BotHelperTest, OtherQueries) {
    auto hand = Hand({H(5), S(9), C(1)});
    // Each card is asked about against the hand that contains it, so a card must not count as its
    // own duplicate.
    for (const auto& c : hand)
        EXPECT_FALSE(BotHelper::hasDuplicateCards(ValueOf(c), hand));
    EXPECT_TRUE(BotHelper::hasThisCards({}, hand));
    // All the listed cards must be held; having 5H without 6H is not enough, while an empty list
    // is met by any hand.
    EXPECT_FALSE(BotHelper::hasThisCards({H(5), H(6)}, hand));
    // Loose cards answer false to the group questions.
    EXPECT_FALSE(BotHelper::isPartOfMeld(hand[0].get()));
    EXPECT_FALSE(BotHelper::canMakeSequence(hand[0].get()));
    EXPECT_FALSE(BotHelper::canMakeSet(hand[0].get()));
    BotHelper::SortCards(hand);
    EXPECT_EQ(Str(ValuesOf(hand)), "1C 5H 9S");

    // Group questions go through the card's group.
    Deal(bot, {H(5), H(6), C(9), S(9), D(13)});
    // Dealing leaves 5H 6H, 9C 9S and 13D as groups. 7H extends the first and 9D fills the second,
    // but 12D is not required, since a lone king is no run candidate.
    std::vector<engine::Ref<BotCardGroup>> groups = bot->groupedCards;
    EXPECT_TRUE(BotHelper::isRequired(H(7), groups));
    EXPECT_TRUE(BotHelper::isRequired(D(9), groups));
    EXPECT_FALSE(BotHelper::isRequired(D(12), groups));
    EXPECT_TRUE(BotHelper::canMakeSequence(bot->cardsObj[0].get()));
    EXPECT_TRUE(BotHelper::canMakeSet(bot->cardsObj[2].get()));
}

}  // namespace
