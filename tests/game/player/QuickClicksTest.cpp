// Clicks that come quickly after one another, as a person's do: the second click of a double click
// never reaches a button that appeared or moved under the pointer, and nothing clicked while a card
// flies does what the player did not aim at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/EventSystem.h"
#include "game/table/BoardManager.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

class QuickClicksTest : public SeatFixture {
  protected:
    static Deal PlainDeal() {
        Deal d;
        d.human = {S(2), H(9), C(12), D(7), S(13)};
        d.bot = {C(10), D(10), C(3), D(12), H(3)};
        d.stockTop = {H(1), D(2), H(4), D(4)};
        return d;
    }
    // A click of the pointer (down and up at one point), handled in the next frame.
    void ClickAt(engine::Vec2 at) {
        engine::EventSystem::PointerDown(at);
        engine::EventSystem::PointerUp(at);
        Step();
    }
    // The screen place of every shown play button, by name.
    std::map<std::string, engine::Vec2> Places() const {
        std::map<std::string, engine::Vec2> out;
        auto add = [&out](const engine::Ref<engine::Button>& b, const char* name) {
            if (b && b->gameObject()->activeInHierarchy())
                out[name] = CentreOf(b->gameObject());
        };
        add(user().newCardButton, "Draw");
        add(user().faceupCardButton, "TakeDiscard");
        add(user().GroupCardButton, "Group");
        add(user().discardCardButton, "Discard");
        add(user().SpreadCardsButton, "Spread");
        add(user().KnockButton, "Knock");
        add(user().doneButton, "Done");
        add(user().throwHighestButton, "ThrowHighest");
        return out;
    }
};

// The first click draws; the second comes so many frames later: at every moment of the flight and
// just after the drawn card landed.
class DoubleClickTest : public QuickClicksTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoubleClickTest, ADoubleClickOnDrawDrawsOnceAndDiscardsNothing) {
    Start(PlainDeal());
    ASSERT_TRUE(UntilHumanTurn());
    StepSeconds(0.5);
    engine::Vec2 draw = CentreOf(user().newCardButton->gameObject());
    ClickAt(draw);
    ASSERT_FALSE(user().canDrawCard);
    Step(GetParam() - 1);
    ClickAt(draw);
    Settle();
    EXPECT_EQ(HandValues().size(), 6u);
    EXPECT_TRUE(Waste::instance->wastePile.empty());
    EXPECT_FALSE(user().isPlayed);
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleClickTest, ::testing::Range(1, 11));

TEST_F(QuickClicksTest, NoButtonMovesWhenOthersShowOrHide) {
    Deal d = PlainDeal();
    d.humanFirst = false;  // the bot's discard makes the discard pile's button show
    Start(d);
    std::map<std::string, engine::Vec2> seen;
    auto look = [&] {
        for (const auto& [name, at] : Places()) {
            auto [it, fresh] = seen.emplace(name, at);
            EXPECT_TRUE(fresh || (it->second.x == at.x && it->second.y == at.y)) << name << " moved";
        }
    };
    ASSERT_TRUE(UntilHumanTurn());
    look();
    ASSERT_TRUE(Tap(H(9)));
    ASSERT_TRUE(Tap(S(2)));
    look();  // Group
    ASSERT_TRUE(Tap(S(2)));
    ASSERT_TRUE(Press(user().newCardButton));
    for (int i = 0; i < 8; ++i) {
        Step();
        look();
    }
    Settle();
    look();  // Discard, Throw highest
    ASSERT_TRUE(Press(user().discardCardButton));
    Settle();
    look();
    EXPECT_GE(seen.size(), 5u);
}

TEST_F(QuickClicksTest, AButtonJustShownWaitsAMomentForAPointerClick) {
    Start(PlainDeal());
    ASSERT_TRUE(UntilHumanTurn());
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    ASSERT_TRUE(Tap(H(9)));
    ASSERT_TRUE(Tap(S(2)));  // Group shows now
    engine::Vec2 group = CentreOf(user().GroupCardButton->gameObject());
    ClickAt(group);
    EXPECT_EQ(SelectedValues().size(), 3u) << "a click on a button that has just appeared";
    StepSeconds(0.3);
    ClickAt(group);
    EXPECT_TRUE(SelectedValues().empty());
    EXPECT_EQ(GroupOf(H(9)), GroupOf(S(2)));
    EXPECT_EQ(GroupOf(H(1)), GroupOf(S(2)));  // with the drawn card, which was selected
}

}  // namespace
