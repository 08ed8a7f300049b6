/*
 * Seats one bot at a test table, builds card groups from chosen values and checks how a group
 * judges its cards, splits them and gives up finished melds. Groups made through the bot's hand
 * lose a complete meld to the table, while loose ones keep it for inspection. Results are compared
 * as strings of values, so card order matters. Regrouping is checked after Step, and the groups
 * are then looked up through the bot again.
 */
#include "game/bots/BotCardGroup.h"

#include <gtest/gtest.h>

#include "tests/game/bots/BotTableFixture.h"

using namespace bottest;
using engine::GameObject;

namespace {

class BotCardGroupTest : public BotTableFixture {
  protected:
    void SetUp() override {
        BotTableFixture::SetUp();
        SeatTable(1);
        bot = bots[0];
    }

    // Puts the values into the bot's hand and makes one group of them.
    BotCardGroup* GroupOf(const Values& values) {
        TakeFromDeck(values);
        std::vector<engine::Ref<GameObject>> cards;
        for (const CardValue& v : values) {
            bot->addCard(v);
            // Relies on addCard leaving the new card object last in cardsObj.
            cards.push_back(bot->cardsObj.back());
        }
        // Null when the values already form a meld, so a test that goes on to use the group must
        // pass an unfinished one.
        return bot->createGroup(cards);
    }

    // A group that belongs to no bot: it keeps a finished meld instead of laying it down.
    BotCardGroup* LooseGroup(const Values& values) {
        GameObject* obj = GameObject::Create("Loose", canvas);
        auto* group = obj->AddComponent<BotCardGroup>();
        std::vector<engine::Ref<GameObject>> cards;
        for (const CardValue& v : values) {
            GameObject* card = engine::Instantiate(BuildPlainCard, canvas);
            card->GetComponent<Card>()->CV = v;
            cards.emplace_back(card);
        }
        group->addCards(cards);
        return group;
    }

    Bot* bot = nullptr;
};

// Expected outcome of FindMissingCards for one hand; missing is compared in order, discards is
// just a count.
struct AnalysisCase {
    const char* name;
    Values cards;
    bool seq, set;
    Values missing;
    size_t discards;
};

TEST_F(BotCardGroupTest, MissingCardAnalysis) {
    // A run candidate may lack one rank inside: 5 and 7 want the 6, but 5 and 8 would need two
    // cards, so both become discards. Ranks do not wrap, so nothing is wanted below the ace or
    // above the king.
    const AnalysisCase cases[] = {
        {"two-card run wants both ends", {H(5), H(6)}, true, false, {H(4), H(7)}, 0},
        {"ace-two wants only the three", {H(1), H(2)}, true, false, {H(3)}, 0},
        {"queen-king wants only the jack", {H(12), H(13)}, true, false, {H(11)}, 0},
        {"one gap is the wanted card", {H(5), H(7)}, true, false, {H(6)}, 0},
        {"two gaps: discard candidates", {H(5), H(8)}, false, false, {}, 2},
        {"pair wants the other suits", {H(7), S(7)}, false, true, {C(7), D(7)}, 0},
        {"mixed suits and ranks", {H(5), S(9)}, false, false, {}, 2},
        {"a single card", {D(11)}, false, false, {}, 1},
        {"three of a suit with one gap", {C(3), C(4), C(6)}, true, false, {C(5)}, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        BotCardGroup* g = GroupOf(tc.cards);
        ASSERT_NE(g, nullptr);
        g->FindMissingCards();
        EXPECT_EQ(g->canBeSeq, tc.seq);
        EXPECT_EQ(g->canBeSet, tc.set);
        EXPECT_EQ(Str(g->missingCards), Str(tc.missing));
        EXPECT_EQ(g->discardCard.size(), tc.discards);
        EXPECT_EQ(g->meld, Enums::Meld::DeadWood);
        // Clear the hand for the next case.
        for (const auto& c : std::vector(bot->cardsObj))
            bot->removeCard(c.get());
        Step();
    }
}

TEST_F(BotCardGroupTest, AMeldIsLaidOnTheTableByItsFirstUpdate) {
    for (const Values& meld : {Values{C(7), D(7), S(7)}, Values{H(4), H(5), H(6)}}) {
        SCOPED_TRACE(Str(meld));
        EXPECT_EQ(GroupOf(meld), nullptr);
        Step();
        EXPECT_TRUE(bot->GroupsInHand().empty());
        EXPECT_TRUE(bot->cardsObj.empty());
        // Both melds go to the same bot, so the newest spread is the last one.
        EXPECT_EQ(Str(Spreads(bot).back()), Str(meld));
    }
    // The spread is shown as a table card spread, not as a card of the hand.
    EXPECT_EQ(Spreads(bot).size(), 2u);
}

TEST_F(BotCardGroupTest, ReportsMinAndMaxAndRecountsPoints) {
    BotCardGroup* g = GroupOf({S(2), H(13), C(9)});
    ASSERT_NE(g, nullptr);
    // Sorted by suit first: 9C, KH, 2S.
    EXPECT_EQ(Str(ValuesOf(g->group)), "9C 13H 2S");
    // Minimum and maximum follow the suit-first order, not the rank: the 9 is the least and the 2
    // the greatest.
    EXPECT_EQ(Str(ValueOf(BotCardGroup::GetMinCard(g->group))), "9C");
    EXPECT_EQ(Str(ValueOf(BotCardGroup::GetMaxCard(g->group))), "2S");
    EXPECT_EQ(BotCardGroup::GetMinCard({}), nullptr);
    // 9 + 13 + 2: the king counts 13, not 10. The bot's total is equal because this group is its
    // whole hand.
    EXPECT_EQ(g->points, 24);
    EXPECT_EQ(bot->points, 24);
    // Adding a card the group holds already changes nothing.
    g->addCard(g->group[1].get());
    EXPECT_EQ(Str(ValuesOf(g->group)), "9C 13H 2S");
    EXPECT_EQ(g->points, 24);
}

TEST_F(BotCardGroupTest, SpansOfTwoCards) {
    BotCardGroup* g = GroupOf({H(5), H(8)});
    EXPECT_EQ(Str(g->GetPossibleSeqFrom(H(5), H(8))), "5H 6H 7H 8H");
    EXPECT_EQ(Str(g->GetPossibleSeqFrom(H(1), H(3))), "1H 2H 3H");
    // A span ending at the king runs downward.
    EXPECT_EQ(Str(g->GetPossibleSeqFrom(H(11), H(13))), "13H 12H 11H");
    EXPECT_TRUE(g->GetPossibleSeqFrom(H(5), S(8)).empty());
}

TEST_F(BotCardGroupTest, CanSplitOnlyWhenTheRestStaysAMeld) {
    BotCardGroup* three = GroupOf({H(4), H(5), S(9)});
    ASSERT_NE(three, nullptr);
    for (const auto& c : three->group)
        EXPECT_FALSE(three->canSplit(c.get()));

    // Loose, because a group of the bot would lay this run down.
    BotCardGroup* run = LooseGroup({D(4), D(5), D(6), D(7)});
    ASSERT_EQ(run->meld, Enums::Meld::Run);
    // Taking an end leaves three in a row, such as 5-6-7; taking the 5 leaves the 4 apart from
    // 6-7.
    const bool expected[] = {true, false, false, true};  // the 4, 5, 6, 7 in turn
    for (int i = 0; i < 4; ++i) {
        GameObject* card = run->group[static_cast<size_t>(i)].get();
        SCOPED_TRACE(Str(ValueOf(card)));
        EXPECT_EQ(run->canSplit(card), expected[i]);
        // The index stands for the ranks 4 to 7 only while the group is sorted, so the order is
        // restored after each query.
        run->SortCards();
    }
    // Asking whether a card can be split off must not take it out.
    EXPECT_EQ(run->GetCardsCount(), 4);
}

TEST_F(BotCardGroupTest, CreateSequencesSplitsIntoChains) {
    // 3-4-5-9: the chain 3-4-5 becomes a run and is laid down at once; the 9 stays.
    BotCardGroup* g = GroupOf({H(3), H(4), H(5), H(9)});
    ASSERT_NE(g, nullptr);
    g->CreateSequences();
    Step();
    EXPECT_EQ(Str(Spreads(bot).at(0)), "3H 4H 5H");
    ASSERT_EQ(Groups(bot).size(), 1u);
    EXPECT_EQ(Str(Groups(bot)[0]), "9H");
}

TEST_F(BotCardGroupTest, CreateSequencesWithGapsOfTwo) {
    // 4-5-7-8 gives the chains 4-5 and 7-8, each a group of its own; the old group is gone.
    BotCardGroup* g = GroupOf({S(4), S(5), S(7), S(8)});
    g->CreateSequences();
    Step();
    auto groups = Groups(bot);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Str(groups[0]), "4S 5S");
    EXPECT_EQ(Str(groups[1]), "7S 8S");
    // Chains of two are not melds, so nothing is laid down.
    EXPECT_TRUE(Spreads(bot).empty());
    // Two entries show that the four-card group is no longer listed beside the new ones.
    EXPECT_EQ(bot->groupedCards.size(), 2u);

    // 5-7 is one chain: a run candidate with a gap.
    for (const auto& c : std::vector(bot->cardsObj))
        bot->removeCard(c.get());
    Step();
    BotCardGroup* gap = GroupOf({C(5), C(7)});
    gap->CreateSequences();
    Step();
    groups = Groups(bot);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Str(groups[0]), "5C 7C");
    // Found by one of its cards, since CreateSequences may have moved them to a new group and gap
    // may be stale after Step.
    BotCardGroup* moved = GroupHolding(bot, C(5));
    moved->FindMissingCards();
    EXPECT_TRUE(moved->canBeSeq);
    EXPECT_EQ(Str(moved->missingCards), "6C");
}

// Sorting puts clubs before hearts and hearts before spades, so the run comes first in head (3H 4H
// 5H 9S) and last in tail (9C 3H 4H 5H).
TEST_F(BotCardGroupTest, CreatePureSequenceOnlySplitsATailRun) {
    BotCardGroup* head = GroupOf({H(3), H(4), H(5), S(9)});
    head->CreatePureSequence();
    Step();
    EXPECT_TRUE(Spreads(bot).empty());
    // Has to be checked before the tail half, whose split writes this line to the log.
    EXPECT_FALSE(Logged("Creating Pure Seq"));

    // Walks a copy, because removeCard changes cardsObj.
    for (const auto& c : std::vector(bot->cardsObj))
        bot->removeCard(c.get());
    Step();
    BotCardGroup* tail = GroupOf({C(9), H(3), H(4), H(5)});
    tail->CreatePureSequence();
    Step();
    EXPECT_TRUE(Logged("Creating Pure Seq"));
    ASSERT_EQ(Spreads(bot).size(), 1u);
    EXPECT_EQ(Str(Spreads(bot)[0]), "3H 4H 5H");
    EXPECT_EQ(Str(Groups(bot).at(0)), "9C");
}

TEST_F(BotCardGroupTest, ListUpkeepKeepsValuesUnique) {
    BotCardGroup* g = GroupOf({H(5), S(9)});
    // Emptied first, so that the expected strings hold just what is added here.
    g->clearMissingCards();
    g->addMissingCard(H(6));
    g->addMissingCard(H(6));
    g->addMissingCard(H(4));
    // The second 6H is dropped, and the order is that of adding, not of rank.
    EXPECT_EQ(Str(g->missingCards), "6H 4H");
    EXPECT_TRUE(g->isRequired(H(4)));
    g->removeMissingCard(H(6));
    // Removing a value that is not listed leaves the list as it is.
    g->removeMissingCard(C(1));
    EXPECT_EQ(Str(g->missingCards), "4H");
    g->clearDiscardCards();
    g->addDiscardard(g->group[0].get());
    // The 9S was not added, so the 5H stays as the one entry.
    g->removeDiscardCard(g->group[1].get());
    EXPECT_EQ(g->discardCard.size(), 1u);
    g->removeDiscardCard(g->group[0].get());
    EXPECT_TRUE(g->discardCard.empty());
}

}  // namespace
