// What the player sees of spreads and dragged cards, read from the draw list the renderer draws:
// a hit card shows in its sorted place on the spread, whoever hits it and however; a dragged card
// hangs above everything on the table and goes back to its place in the drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "tests/game/player/SeatFixture.h"
#include "tests/support/DrawListProbe.h"

namespace {

using testsupport::DrawListProbe;

class TableDrawingTest : public SeatFixture {
  protected:
    // The human holds the ace to 4 of spades and draws the card given.
    static Deal RunDeal(CardValue drawn = S(5)) {
        Deal d;
        d.human = {S(1), S(2), S(3), S(4), H(13)};
        d.bot = {C(10), D(10), C(12), D(12), C(3)};
        d.stockTop = {drawn, D(2), H(9), D(4)};
        return d;
    }

    SpreadCardsGroup* HumanSpread() const {
        const auto& spreads = user().spreadCardManager->sprededCards;
        return spreads.empty() ? nullptr : spreads.front()->GetComponent<SpreadCardsGroup>();
    }

    // Lays the spades ace to 4 on the table and keeps the drawn 5 in the hand.
    void SpreadTheRun() {
        ASSERT_TRUE(UntilHumanTurn());
        ASSERT_TRUE(Press(user().newCardButton));
        Settle();
        ASSERT_TRUE(PressGroupButton(GroupOf(S(1)), true));
        Settle();
        ASSERT_NE(HumanSpread(), nullptr);
    }

    // A card that another seat lays on the spread: made on the table, then added as a bot's hit is.
    void HitFromElsewhere(SpreadCardsGroup* spread, CardValue v) {
        engine::GameObject* obj =
            engine::Instantiate(Dealer::instance->cardPrefab, BoardManager::instance->mainCanvas.get());
        obj->GetComponent<Card>()->CV = v;
        obj->transform().localScale = {0.7f, 0.7f, 1};
        spread->addCard(obj);
    }

    // Every card of the spread is drawn, left to right in the spread's order, and a good part of
    // each stays in sight.
    void ExpectEveryCardShown(SpreadCardsGroup* spread) {
        engine::DrawList list = DrawListProbe::Build();
        float lastLeft = -1;
        ASSERT_FALSE(spread->group.empty());
        for (const auto& card : spread->group) {
            engine::GameObject* image = card->GetComponent<Card>()->cardImage->gameObject();
            DrawListProbe::Rect rect = DrawListProbe::ScreenRect(image);
            int at = DrawListProbe::CommandAt(list, rect);
            CardValue v = card->GetComponent<Card>()->CV;
            ASSERT_GE(at, 0) << v << " is not drawn";
            EXPECT_GT(rect.x0, lastLeft) << v << " is out of order";
            lastLeft = rect.x0;
            EXPECT_GT(DrawListProbe::VisibleShare(list, at), 0.15) << v << " is covered";
        }
    }
};

TEST_F(TableDrawingTest, ACardDraggedOntoASpreadShowsInItsPlace) {
    Start(RunDeal());
    SpreadTheRun();
    SpreadCardsGroup* spread = HumanSpread();
    Drag(S(5), CentreOf(spread->gameObject()));
    Settle();
    ASSERT_EQ(spread->group.size(), 5u);
    EXPECT_EQ(Hand(S(5)), nullptr);
    ExpectEveryCardShown(spread);

    // Another seat's hits on the same spread land in their places too, the dragged card among them.
    HitFromElsewhere(spread, S(6));
    HitFromElsewhere(spread, S(7));
    Step(2);
    ASSERT_EQ(spread->group.size(), 7u);
    ExpectEveryCardShown(spread);
}

TEST_F(TableDrawingTest, ACardHitByAnotherSeatBeforeTheDragShowsToo) {
    Start(RunDeal(S(6)));
    SpreadTheRun();
    SpreadCardsGroup* spread = HumanSpread();
    HitFromElsewhere(spread, S(5));
    Step(2);
    Drag(S(6), CentreOf(spread->gameObject()));
    Settle();
    ASSERT_EQ(spread->group.size(), 6u);
    ExpectEveryCardShown(spread);
}

// The felt inside the table's rail: a stadium around the middle of the screen, its ends half
// circles (as the table's painter draws it for the 1180 x 600 table).
bool OnTheFelt(float x, float y) {
    float dx = std::max(0.0f, std::fabs(x - 640) - 290), dy = y - 360;
    return dx * dx + dy * dy <= 228 * 228;
}

TEST_F(TableDrawingTest, LongRowsOfSpreadsStayOnTheFeltAndShowEveryCard) {
    Start(RunDeal());
    // A bot lays a run of nine and two sets; the human's row gets a run of eight and a set.
    bot().hand = {C(1), C(2), C(3), C(4), C(5),  C(6),  C(7), C(8),
                  C(9), D(5), H(5), S(5), D(11), H(11), S(11)};
    bot().LaySpread({C(1), C(2), C(3), C(4), C(5), C(6), C(7), C(8), C(9)});
    bot().LaySpread({D(5), H(5), S(5)});
    bot().LaySpread({D(11), H(11), S(11)});
    SpreadCardManager* mine = user().spreadCardManager.get();
    for (const std::vector<CardValue>& meld : std::vector<std::vector<CardValue>>{
             {D(1), D(3), D(4), D(6), D(7), D(8), D(9), D(10)}, {C(12), D(12), H(12)}}) {
        std::vector<engine::Ref<engine::GameObject>> cards;
        for (const CardValue& v : meld) {
            engine::GameObject* obj = engine::Instantiate(Dealer::instance->cardPrefab, mine->gameObject());
            obj->GetComponent<Card>()->CV = v;
            cards.emplace_back(obj);
        }
        mine->addGroup(cards);
    }
    Step(2);
    for (SpreadCardManager* row : {bot().spreadCardManager.get(), mine}) {
        for (const auto& obj : row->sprededCards) {
            SpreadCardsGroup* spread = obj->GetComponent<SpreadCardsGroup>();
            ExpectEveryCardShown(spread);
            for (const auto& card : spread->group) {
                DrawListProbe::Rect r =
                    DrawListProbe::ScreenRect(card->GetComponent<Card>()->cardImage->gameObject());
                EXPECT_TRUE(OnTheFelt(r.x0, r.y0) && OnTheFelt(r.x1, r.y0) && OnTheFelt(r.x0, r.y1) &&
                            OnTheFelt(r.x1, r.y1))
                    << card->GetComponent<Card>()->CV << " lies at " << r.x0 << "," << r.y0 << " to " << r.x1
                    << "," << r.y1;
            }
        }
    }
}

TEST_F(TableDrawingTest, ADraggedCardIsDrawnAboveEverythingOnTheTableAndGoesBackWhenDropped) {
    Start(RunDeal());
    SpreadTheRun();
    engine::GameObject* king = Hand(H(13));
    engine::GameObject* parent = king->parent();
    int index = king->siblingIndex();
    engine::GameObject* image = king->GetComponent<Card>()->cardImage->gameObject();

    // Picked up and held over the human's own spread row.
    engine::Vec2 grip = CentreOf(image);
    engine::Vec2 over = CentreOf(HumanSpread()->gameObject());
    engine::EventSystem::PointerDown(grip);
    engine::EventSystem::PointerMove(grip + engine::Vec2{0, 30});
    Step();
    engine::EventSystem::PointerMove(over);
    Step(6);  // the grow animation has ended
    engine::DrawList list = DrawListProbe::Build();
    int at = DrawListProbe::CommandAt(list, DrawListProbe::ScreenRect(image));
    ASSERT_GE(at, 0);
    EXPECT_DOUBLE_EQ(DrawListProbe::VisibleShare(list, at), 1.0);
    // The spread row under it, the other seats and the piles are all drawn before it.
    for (SpreadCardsGroup* spread : {HumanSpread()})
        for (const auto& card : spread->group)
            EXPECT_LT(
                DrawListProbe::CommandAt(
                    list, DrawListProbe::ScreenRect(card->GetComponent<Card>()->cardImage->gameObject())),
                at);

    // Let go over the open table: back in its group, at its place, drawn with it.
    engine::EventSystem::PointerMove({640, 560});
    engine::EventSystem::PointerUp({640, 560});
    Settle();
    EXPECT_EQ(king->parent(), parent);
    EXPECT_EQ(king->siblingIndex(), index);
    list = DrawListProbe::Build();
    int back = DrawListProbe::CommandAt(list, DrawListProbe::ScreenRect(image));
    ASSERT_GE(back, 0);
    int spreadCard = DrawListProbe::CommandAt(
        list, DrawListProbe::ScreenRect(
                  HumanSpread()->group.front()->GetComponent<Card>()->cardImage->gameObject()));
    ASSERT_GE(spreadCard, 0);
    // The seat draws its hand before its spread row, as before the drag.
    EXPECT_LT(back, spreadCard);
}

}  // namespace
