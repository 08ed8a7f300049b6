// Given a dealt or drawn card, how the bot groups its hand.
#include <gtest/gtest.h>

#include <vector>

#include "game/bots/Bot.h"
#include "game/bots/BotHelper.h"
#include "tests/game/bots/BotTableFixture.h"

using namespace bottest;
using engine::GameObject;

namespace {

class BotOrganisationTest : public BotTableFixture {
  protected:
    void SetUp() override {
        BotTableFixture::SetUp();
        SeatTable(1);
        bot = bots[0];
    }

    // A drawn card joins the hand and is placed, as the drawing routine does after its flight.
    void Draw(const CardValue& v) {
        TakeFromDeck({v});
        GameObject* card = engine::Instantiate(BuildPlainCard, canvas);
        card->GetComponent<Card>()->CV = v;
        bot->addCard(card);
        bot->PutInToGroup(card);
        bot->clearSelectedCards();
        Step();
    }

    Bot* bot = nullptr;
};

TEST_F(BotOrganisationTest, ADealtRunIsSpreadAtOnce) {
    Deal(bot, {H(3), C(9), H(4), D(13), H(5)});
    EXPECT_EQ(Str(Spreads(bot).at(0)), "3H 4H 5H");
    EXPECT_EQ(bot->cardsObj.size(), 2u);
    EXPECT_EQ(Banners(bot), std::vector<std::string>{"Spread"});
    EXPECT_EQ(bot->points, 9 + 13);
    EXPECT_TRUE(bot->isUpdatedCards);
    // The cards stay face down in the hand, and the bot counts only what it holds.
    for (const auto& c : bot->cardsObj)
        EXPECT_FALSE(c->GetComponent<Card>()->isFaceUp);
}

TEST_F(BotOrganisationTest, TheGroupsInHandAreEveryGroupUnderTheHandInTreeOrderAtAnyDepth) {
    Deal(bot, {H(5), H(6), C(9), S(9), D(13)});
    Step();
    auto walked = [&] {
        std::vector<BotCardGroup*> all = bot->handCard->GetComponentsInChildren<BotCardGroup>(true);
        std::erase_if(all, [](BotCardGroup* g) { return g->gameObject()->destroyRequested(); });
        return all;
    };
    ASSERT_EQ(bot->GroupsInHand().size(), 3u);
    EXPECT_EQ(bot->GroupsInHand(), walked());
    // A group on a card of a group (deeper than the bot puts any) is found too, in its place.
    GameObject* card = GroupHolding(bot, C(9))->group.front().get();
    card->AddComponent<BotCardGroup>();
    ASSERT_EQ(walked().size(), 4u);
    EXPECT_EQ(bot->GroupsInHand(), walked());
}

TEST_F(BotOrganisationTest, DealtHandGroupsIntoCandidates) {
    Deal(bot, {H(5), H(6), C(9), S(9), D(13)});
    Step();
    BotCardGroup* run = GroupHolding(bot, H(5));
    BotCardGroup* pair = GroupHolding(bot, C(9));
    BotCardGroup* king = GroupHolding(bot, D(13));
    ASSERT_TRUE(run && pair && king);
    EXPECT_EQ(Str(ValuesOf(run->group)), "5H 6H");
    EXPECT_TRUE(run->canBeSeq);
    EXPECT_EQ(Str(run->missingCards), "4H 7H");
    EXPECT_EQ(Str(ValuesOf(pair->group)), "9C 9S");
    EXPECT_TRUE(pair->canBeSet);
    EXPECT_EQ(Str(pair->missingCards), "9D 9H");
    EXPECT_TRUE(pair->discardCard.empty());
    EXPECT_EQ(Str(ValuesOf(king->group)), "13D");
    EXPECT_EQ(Str(ValuesOf(bot->discardCards)), "13D");
    EXPECT_EQ(bot->points, 5 + 6 + 9 + 9 + 13);
    EXPECT_EQ(bot->groupedCards.size(), 3u);
    EXPECT_TRUE(Spreads(bot).empty());
}

TEST_F(BotOrganisationTest, DrawnSevenCompletesTheRunCandidate) {
    Deal(bot, {H(5), H(6), C(9), S(9), D(13)});
    Draw(H(7));
    EXPECT_TRUE(Logged("Try To Fit Card In Groups"));
    ASSERT_EQ(Spreads(bot).size(), 1u);
    EXPECT_EQ(Str(Spreads(bot)[0]), "5H 6H 7H");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "9C 9S 13D");
    EXPECT_TRUE(bot->selectedCards.empty());
}

TEST_F(BotOrganisationTest, DrawnNineCompletesTheSetCandidate) {
    Deal(bot, {H(5), H(6), C(9), S(9), D(13)});
    Draw(H(9));
    ASSERT_EQ(Spreads(bot).size(), 1u);
    EXPECT_EQ(Str(Spreads(bot)[0]), "9C 9H 9S");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "5H 6H 13D");
}

TEST_F(BotOrganisationTest, DrawnCardMakesARunWithTwoHandCards) {
    // The 6 of hearts goes with the 6 of spades (the lowest pair), which leaves the 7 alone;
    // the drawn 8 finds both in hand and the three make a run.
    Deal(bot, {H(6), S(6), H(7), C(7), D(13)});
    ASSERT_EQ(Str(ValuesOf(GroupHolding(bot, H(6))->group)), "6H 6S");
    logLines.clear();
    Draw(H(8));
    EXPECT_TRUE(Logged("<color=orange>Making Seq From Waste pile</color>"));
    EXPECT_TRUE(Logged("Pure Sequence Created"));
    EXPECT_EQ(Str(Spreads(bot).at(0)), "6H 7H 8H");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "6S 7C 13D");
}

TEST_F(BotOrganisationTest, DrawnCardStartsARunWithItsNeighbour) {
    Deal(bot, {C(2), D(9), S(13), H(11), C(6)});
    logLines.clear();
    Draw(H(10));
    EXPECT_TRUE(Logged("Found Nearest Card"));
    EXPECT_TRUE(Logged("Initial Sequence Created"));
    BotCardGroup* g = GroupHolding(bot, H(10));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Str(ValuesOf(g->group)), "10H 11H");
    EXPECT_TRUE(g->canBeSeq);
}

TEST_F(BotOrganisationTest, AnUnwantedCardStaysLooseUnlessItsSuitHasLooseCards) {
    Deal(bot, {C(2), D(9), S(13), H(11), C(6)});
    Draw(D(4));
    // 9D and 4D are both loose diamonds: bundled into one group of discard candidates.
    BotCardGroup* g = GroupHolding(bot, D(4));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Str(ValuesOf(g->group)), "4D 9D");
    EXPECT_EQ(g->discardCard.size(), 2u);
    EXPECT_EQ(bot->points, 2 + 9 + 13 + 11 + 6 + 4);
}

TEST_F(BotOrganisationTest, RequiredCardPassesStopAfterFive) {
    Deal(bot, {H(5), H(6), C(13)});
    // A 7 of hearts in the hand whose group is no bot group (it has gone to the table): the run
    // candidate claims it on every pass and never gets it.
    TakeFromDeck({H(7)});
    GameObject* card = engine::Instantiate(BuildPlainCard, canvas);
    card->GetComponent<Card>()->CV = H(7);
    GameObject* elsewhere = GameObject::Create("Elsewhere", canvas);
    card->GetComponent<Card>()->groupParent = elsewhere;
    bot->cardsObj.emplace_back(card);
    logLines.clear();
    bot->CheckWithInGrpForRequiredCards(6);
    EXPECT_EQ(LogCount("Checking With in Group"), 5);
    EXPECT_EQ(LogCount("Force Stoping Recursive Call"), 1);
    EXPECT_EQ(LogCount("Required This Card: "), 5);
    EXPECT_EQ(Str(ValuesOf(GroupHolding(bot, H(5))->group)), "5H 6H");
}

TEST_F(BotOrganisationTest, RequiredCardPassMovesAWantedCardBetweenGroups) {
    Deal(bot, {H(5), H(6), C(13)});
    // A loose 7 of hearts bundled with the king of clubs: the run candidate claims it.
    GameObject* seven = engine::Instantiate(BuildPlainCard, canvas);
    TakeFromDeck({H(7)});
    seven->GetComponent<Card>()->CV = H(7);
    bot->cardsObj.emplace_back(seven);
    bot->createGroup({bot->cardsObj[2], bot->cardsObj[3]});
    ASSERT_EQ(Str(ValuesOf(GroupHolding(bot, H(7))->group)), "13C 7H");
    logLines.clear();
    bot->CheckWithInGrpForRequiredCards(6);
    Step();
    EXPECT_EQ(LogCount("Checking With in Group"), 2);
    EXPECT_EQ(Str(Spreads(bot).at(0)), "5H 6H 7H");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "13C");
}

TEST_F(BotOrganisationTest, SweepsVisitTheGroupsInTheHandsOrder) {
    Deal(bot, {C(2), D(9), S(13), H(11)});
    // One group per suit, each made first: the hand shows spades, hearts, diamonds, clubs.
    auto groups = Groups(bot);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(Str(groups[0]), "13S");
    EXPECT_EQ(Str(groups[1]), "11H");
    EXPECT_EQ(Str(groups[2]), "9D");
    EXPECT_EQ(Str(groups[3]), "2C");
}

}  // namespace
