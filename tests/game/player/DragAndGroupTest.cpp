#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/MeldRules.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

class DragAndGroupTest : public SeatFixture {
  protected:
    // Clubs 4-5 with the 6 of clubs loose in hearts' company, a lone diamond, and a spade.
    static Deal HandDeal() {
        Deal d;
        d.human = {{1, 4}, {1, 5}, {3, 6}, {2, 9}, {4, 6}};
        d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
        d.stockTop = {{1, 6}, {2, 1}, {3, 4}};
        return d;
    }
    engine::Vec2 CentreOfGroup(CardValue v) { return CentreOf(GroupOf(v)->gameObject()); }
};

TEST_F(DragAndGroupTest, DraggingOntoAnotherGroupMovesTheCardAndRemovesTheEmptiedGroup) {
    Start(HandDeal());
    engine::Ref<CardGroup> diamonds = GroupOf(D(9));
    CardGroup* clubs = GroupOf(C(4));
    size_t groups = user().groupedCards.size();
    Drag(D(9), CentreOfGroup(C(4)));
    Settle();
    EXPECT_EQ(GroupOf(D(9)), clubs);
    EXPECT_EQ(Hand(D(9))->parent(), clubs->gameObject());
    EXPECT_EQ(clubs->GetCardsCount(), 3);
    EXPECT_EQ(clubs->meld, Enums::Meld::DeadWood);
    EXPECT_FALSE(diamonds);  // destroyed
    EXPECT_EQ(user().groupedCards.size(), groups - 1);
    EXPECT_EQ(user().points, 4 + 5 + 6 + 9 + 6);
    EXPECT_TRUE(SelectedValues().empty());
    EXPECT_TRUE(Logged("You can drop cards here"));
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DragAndGroupTest, DroppingTheOnlyCardOfAGroupOnItselfKeepsCardAndGroup) {
    Start(HandDeal());
    engine::Ref<CardGroup> diamonds = GroupOf(D(9));
    Drag(D(9), CentreOfGroup(D(9)));
    Settle();
    ASSERT_TRUE(diamonds);
    EXPECT_EQ(GroupOf(D(9)), diamonds.get());
    EXPECT_EQ(Hand(D(9))->parent(), diamonds->gameObject());
    EXPECT_EQ(diamonds->GetCardsCount(), 1);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DragAndGroupTest, ReleasingOverNothingPutsTheCardBackAtItsPlace) {
    Start(HandDeal());
    CardGroup* clubs = GroupOf(C(4));
    int index = Hand(C(4))->siblingIndex();
    ASSERT_TRUE(Tap(C(5)));
    Drag(C(4), {640, 600});  // the open table between the seats
    Settle();
    EXPECT_EQ(Hand(C(4))->parent(), clubs->gameObject());
    EXPECT_EQ(Hand(C(4))->siblingIndex(), index);
    EXPECT_FLOAT_EQ(Hand(C(4))->transform().localScale.x, 1);
    EXPECT_TRUE(SelectedValues().empty());  // every drag ends with the selection cleared
}

TEST_F(DragAndGroupTest, GroupingAndAddHereMoveTheSelection) {
    Start(HandDeal());
    CardGroup* clubs = GroupOf(C(4));
    // Nothing selected: no group offers add-here.
    for (const auto& g : user().groupedCards)
        EXPECT_FALSE(g->addHereButton->activeSelf());
    // With the 6 of hearts selected, every group but its own offers add-here.
    ASSERT_TRUE(Tap(H(6)));
    for (const auto& g : user().groupedCards)
        EXPECT_EQ(g->addHereButton->activeSelf(), g.get() != GroupOf(H(6)));
    ASSERT_TRUE(Tap(S(6)));
    ASSERT_TRUE(Press(user().GroupCardButton));
    CardGroup* sixes = GroupOf(H(6));
    EXPECT_EQ(GroupOf(S(6)), sixes);
    EXPECT_EQ(sixes->GetCardsCount(), 2);
    EXPECT_TRUE(SelectedValues().empty());
    EXPECT_EQ(ShownButtons().count("Group"), 0u);
    // The emptied heart and spade groups are gone; the new group is the last in the hand.
    EXPECT_EQ(user().groupedCards.size(), 3u);
    EXPECT_EQ(user().groupedCards.back().get(), sixes);

    // Add the 4 of clubs to the sixes, and back again: the clubs group stays a pair.
    ASSERT_TRUE(Tap(C(4)));
    ASSERT_TRUE(PressGroupButton(sixes, false));
    EXPECT_EQ(GroupOf(C(4)), sixes);
    EXPECT_EQ(clubs->GetCardsCount(), 1);
    EXPECT_EQ(user().points, 4 + 5 + 6 + 9 + 6);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DragAndGroupTest, StripeAndSpreadButtonFollowTheMeld) {
    Deal d;
    d.human = {{3, 4}, {3, 5}, {3, 7}, {1, 9}, {2, 9}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    d.stockTop = {{3, 6}, {4, 9}};
    Start(d);
    CardGroup* hearts = GroupOf(H(4));
    EXPECT_EQ(hearts->meld, Enums::Meld::DeadWood);  // 4, 5, 7
    EXPECT_EQ(hearts->stripe->color, engine::Color::White());
    EXPECT_FALSE(hearts->spreadButton->activeSelf());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    ASSERT_TRUE(PressGroupButton(hearts, false));  // the drawn 6 of hearts joins: 4-5-6-7
    EXPECT_EQ(hearts->meld, Enums::Meld::Run);
    EXPECT_EQ(hearts->stripe->color, MeldRules::StripeColor(Enums::Meld::Run));
    EXPECT_TRUE(hearts->spreadButton->activeSelf());
    // Sorted, and drawn in that order, with the stripe and buttons over the cards.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(hearts->group[i]->GetComponent<Card>()->CV, H(4 + i));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(hearts->group[i]->siblingIndex(), i);
    EXPECT_GT(hearts->stripe->gameObject()->siblingIndex(), 3);
    // Two nines are no meld; the points count every card of the hand.
    ASSERT_TRUE(Tap(C(9)));
    ASSERT_TRUE(Tap(D(9)));
    ASSERT_TRUE(Press(user().GroupCardButton));
    EXPECT_EQ(GroupOf(C(9))->meld, Enums::Meld::DeadWood);
    EXPECT_EQ(user().points, 4 + 5 + 6 + 7 + 9 + 9);
}

TEST_F(DragAndGroupTest, AGroupsSpreadButtonDoesNothingOutOfTurn) {
    Deal d;
    d.human = {{3, 4}, {3, 5}, {3, 6}, {1, 9}, {2, 9}};
    d.bot = {{1, 10}, {2, 10}, {3, 10}, {4, 12}, {2, 3}};
    d.humanFirst = false;
    Start(d);
    ASSERT_TRUE(StepUntil([this] { return bot().inTurn; }));
    CardGroup* hearts = GroupOf(H(4));
    ASSERT_TRUE(hearts->spreadButton->activeSelf());
    EXPECT_TRUE(PressGroupButton(hearts, true));
    Settle();
    EXPECT_EQ(HandValues().size(), 5u);
    EXPECT_TRUE(user().spreadCardManager->sprededCards.empty());
    // On the human's turn the same button lays the run.
    ASSERT_TRUE(UntilHumanTurn());
    EXPECT_TRUE(PressGroupButton(hearts, true));
    EXPECT_EQ(HandValues().size(), 2u);
    ASSERT_EQ(user().spreadCardManager->sprededCards.size(), 1u);
    EXPECT_EQ(CardsInOnePlace(), "");
}

TEST_F(DragAndGroupTest, HittingABotsSpreadDuringTheBotsTurn) {
    Deal d;
    d.human = {{4, 7}, {4, 3}, {3, 7}, {1, 9}, {2, 9}};
    d.bot = {{4, 4}, {4, 5}, {4, 6}, {4, 12}, {2, 3}};
    d.humanFirst = false;
    Start(d);
    bot().script = {ScriptedBot::Play::Hold};
    bot().LaySpread({S(4), S(5), S(6)});
    ASSERT_TRUE(StepUntil([this] { return bot().inTurn; }));
    Settle();
    SpreadCardsGroup* spread =
        bot().spreadCardManager->sprededCards.front()->GetComponent<SpreadCardsGroup>();
    engine::Vec2 onSpread = CentreOf(spread->gameObject());

    // The 7 of hearts does not fit: back to its group, at its old index.
    CardGroup* hearts = GroupOf(H(7));
    Drag(H(7), onSpread);
    Settle();
    EXPECT_EQ(GroupOf(H(7)), hearts);
    EXPECT_EQ(Hand(H(7))->parent(), hearts->gameObject());
    // The 7 and the 3 of spades both fit, during the bot's turn.
    Drag(S(7), onSpread);
    Settle();
    Drag(S(3), onSpread);
    Settle();
    EXPECT_TRUE(bot().inTurn);
    EXPECT_EQ(Hand(S(7)), nullptr);
    EXPECT_EQ(Hand(S(3)), nullptr);
    EXPECT_EQ(spread->Values(), (std::vector<CardValue>{S(3), S(4), S(5), S(6), S(7)}));
    EXPECT_EQ(spread->meld, Enums::Meld::Run);
    EXPECT_EQ(user().points, 7 + 9 + 9);
    // A card on a spread cannot be tapped or dragged any more.
    engine::GameObject* hit = spread->group.back().get();
    EXPECT_FALSE(hit->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(SelectedValues().empty());
    EXPECT_EQ(CardsInOnePlace(), "");
    bot().release = true;
    EXPECT_TRUE(UntilHumanTurn());
}

TEST_F(DragAndGroupTest, AfterAnotherPlayerEndsTheRound) {
    Deal d;
    d.human = {{3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 5}};
    d.bot = {{4, 4}, {4, 3}, {2, 6}, {4, 12}, {2, 3}};
    d.humanFirst = false;
    Start(d);
    bot().script = {ScriptedBot::Play::Knock};
    ASSERT_TRUE(StepUntil([this] { return user().doneButton->gameObject()->activeSelf(); }));
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Knock);
    EXPECT_EQ(ShownButtons(), std::set<std::string>{"Done"});
    EXPECT_FALSE(user().canDrawCard);

    // Grouping still works: the Group button comes back with two cards selected.
    ASSERT_TRUE(Tap(S(5)));
    ASSERT_TRUE(Tap(H(7)));
    EXPECT_EQ(ShownButtons(), (std::set<std::string>{"Done", "Group"}));
    ASSERT_TRUE(Press(user().GroupCardButton));
    EXPECT_EQ(GroupOf(S(5)), GroupOf(H(7)));
    // Spreading a selection still works.
    for (int rank : {4, 5, 6})
        ASSERT_TRUE(Tap(H(rank)));
    ASSERT_TRUE(Press(user().SpreadCardsButton));
    EXPECT_EQ(HandValues().size(), 2u);
    ASSERT_EQ(user().spreadCardManager->sprededCards.size(), 1u);
    // Hitting by drag still works: the 7 of hearts onto the new run.
    Settle();
    Drag(H(7), CentreOf(user().spreadCardManager->sprededCards.front().get()));
    Settle();
    EXPECT_EQ(HandValues(), std::vector<CardValue>{S(5)});
    EXPECT_EQ(CardsInOnePlace(), "");

    EXPECT_FALSE(user().knocked);
    ASSERT_TRUE(Press(user().doneButton));
    EXPECT_TRUE(user().knocked);
    EXPECT_FALSE(user().doneButton->gameObject()->activeSelf());
}

}  // namespace
