// The sort button and the O key: the hand's spreads first, the rest by suit and rank, the cards
// sliding to their places; the hand itself is unchanged.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "game/table/Card.h"
#include "tests/game/player/SeatFixture.h"

namespace {

class SortHandTest : public SeatFixture {
  protected:
    // Dealt: a run of hearts spread over the suits' groups with a club and a diamond between.
    static Deal RunDeal() {
        Deal d;
        d.human = {H(5), C(9), H(3), D(12), H(4)};
        d.bot = {S(2), S(3), S(9), C(1), D(2)};
        d.stockTop = {{1, 6}, {2, 1}, {3, 8}};
        return d;
    }
    std::vector<std::vector<CardValue>> Groups() const {
        std::vector<std::vector<CardValue>> out;
        for (const auto& g : user().groupedCards) {
            out.emplace_back();
            for (const auto& r : g->group)
                if (Card* c = r ? r->GetComponent<Card>() : nullptr)
                    out.back().push_back(c->CV);
        }
        return out;
    }
};

TEST_F(SortHandTest, TheButtonPutsTheSpreadFirstAndTheRestInOneGroupWithTheSameCards) {
    Start(RunDeal());
    std::vector<CardValue> held = HandValues();
    ASSERT_TRUE(user().SortButton && user().SortButton->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Press(user().SortButton));
    // The cards are on their way, each from where it was.
    Settle();
    const std::vector<std::vector<CardValue>> sorted = {{H(3), H(4), H(5)}, {C(9), D(12)}};
    EXPECT_EQ(Groups(), sorted);
    EXPECT_EQ(GroupOf(H(3))->meld, Enums::Meld::Run);
    std::vector<CardValue> now = HandValues();
    auto order = [](const CardValue& a, const CardValue& b) { return a.CompareTo(b) < 0; };
    std::sort(held.begin(), held.end(), order);
    std::sort(now.begin(), now.end(), order);
    EXPECT_EQ(now, held);
    EXPECT_EQ(CardsInOnePlace(), "");
    // The groups lie in their order along the row, each card where its group put it.
    EXPECT_LT(CentreOf(Hand(H(5))).x, CentreOf(Hand(C(9))).x);
}

TEST_F(SortHandTest, TheOKeySortsAsTheButtonDoesAndCardsSlideThere) {
    Start(RunDeal());
    engine::Vec2 before = CentreOf(Hand(H(3)));
    engine::EventSystem::QueueKey('o');
    Step();
    Step();
    // Part way: between where it was and where it goes.
    engine::Vec2 during = CentreOf(Hand(H(3)));
    Settle();
    StepSeconds(User::kSortSeconds + 0.1);
    engine::Vec2 after = CentreOf(Hand(H(3)));
    EXPECT_NE(before.x, after.x);
    EXPECT_GT(std::abs(during.x - after.x), 0.5f);
    EXPECT_LT(std::abs(during.x - before.x), std::abs(after.x - before.x) + 0.5f);
    const std::vector<std::vector<CardValue>> sorted = {{H(3), H(4), H(5)}, {C(9), D(12)}};
    EXPECT_EQ(Groups(), sorted);
}

}  // namespace
