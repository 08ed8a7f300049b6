// A round played from the keyboard alone: the arrows walk a focus ring over the hand, the buttons,
// the piles and the spreads, Space uses what it is on, the letters play, and Enter deals the next
// round from the score board.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Toast.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "game/player/TableKeys.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/ScoreBoard.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"

namespace {

using engine::EventSystem;

class KeyboardPlayTest : public SeatFixture {
  protected:
    TableKeys& keys() const {
        for (engine::GameObject* root : engine::World::Get().rootObjects())
            if (auto found = root->GetComponentsInChildren<TableKeys>(true); !found.empty())
                return *found.front();
        throw std::runtime_error("no keyboard play at the table");
    }
    void Key(char key) {
        EventSystem::Key(key);
        Step();
    }
    static engine::Vec2 Centre(engine::GameObject* o) {
        engine::Rect r = engine::Rect::WorldBoundsOf(o->transform());
        return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
    }
    // A person looking at the screen: arrows towards the target until the ring is on it.
    bool FocusOn(engine::GameObject* target) {
        if (!keys().focused())
            Key(EventSystem::kLeft);  // the first key shows the ring
        for (int i = 0; i < 40 && keys().focused() != target; ++i) {
            engine::Vec2 d = Centre(target) - Centre(keys().focused());
            if (std::fabs(d.x) > std::fabs(d.y))
                Key(d.x < 0 ? EventSystem::kLeft : EventSystem::kRight);
            else
                Key(d.y < 0 ? EventSystem::kDown : EventSystem::kUp);
        }
        return keys().focused() == target;
    }
    // Selects (or lets go) a hand card with the arrows and Space.
    void Pick(CardValue v) {
        ASSERT_TRUE(FocusOn(Hand(v))) << "cannot reach " << v;
        Key(EventSystem::kSpace);
    }
};

TEST_F(KeyboardPlayTest, AWholeRoundFromTheKeyboardAlone) {
    Deal d;
    d.human = {S(1), S(2), S(3), H(9), C(13)};
    d.bot = {C(10), D(10), C(3), D(12), H(3)};
    d.stockTop = {S(4), D(2), S(5), D(4)};
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    StepSeconds(0.5);

    // Draw: the ring shows, on the Draw button, which D presses.
    Key('d');
    Settle();
    ASSERT_NE(Hand(S(4)), nullptr);
    EXPECT_EQ(SelectedValues(), std::vector<CardValue>{S(4)});
    // The drawn 4 with the ace to 3 in one group, then all four laid as a spread.
    Pick(S(1));
    Pick(S(2));
    Pick(S(3));
    Key('g');
    ASSERT_EQ(GroupOf(S(1)), GroupOf(S(4)));
    for (CardValue v : {S(1), S(2), S(3), S(4)})
        Pick(v);
    Key('s');
    Settle();
    ASSERT_EQ(user().spreadCardManager->sprededCards.size(), 1u);
    EXPECT_EQ(HandValues().size(), 2u);
    // The king goes: picked, then thrown with X.
    Pick(C(13));
    Key('x');
    ASSERT_TRUE(UntilTurnOver());
    EXPECT_EQ(Waste::instance->wastePile.back(), C(13));

    // The next turn: the 5 drawn, then put on the spread: the ring on the spread, Space.
    ASSERT_TRUE(UntilHumanTurn());
    StepSeconds(0.5);
    Key('d');
    Settle();
    ASSERT_NE(Hand(S(5)), nullptr);
    engine::GameObject* spread = user().spreadCardManager->sprededCards.front().get();
    ASSERT_TRUE(FocusOn(spread));
    EXPECT_TRUE(keys().focusRing->activeInHierarchy());
    Key(EventSystem::kSpace);
    Settle();
    EXPECT_EQ(spread->GetComponent<SpreadCardsGroup>()->Values().size(), 5u);
    EXPECT_EQ(Hand(S(5)), nullptr);
    // The last card thrown: Tonk.
    Pick(H(9));
    Key('x');
    ASSERT_TRUE(StepUntil([] { return ScoreBoard::instance && ScoreBoard::instance->settled(); }));
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Tonk);
    EXPECT_EQ(BoardManager::instance->knockPlayerId, user().playerID);

    // The ring moves to the board's Next Round, and Enter deals the next round.
    Step();
    EXPECT_EQ(keys().focused(), ScoreBoard::instance->nextRound.get());
    const int round = BoardManager::round;
    engine::Ref<ScoreBoard> board = ScoreBoard::instance;
    // The board's interstitial is in front: Enter does not reach the board behind it, and the back
    // key closes it once its close control shows.
    ASSERT_TRUE(engine::Ads::fullScreenShowing());
    Key(EventSystem::kEnter);
    Step(2);
    EXPECT_TRUE(board);
    EXPECT_EQ(BoardManager::round, round);
    ASSERT_TRUE(StepUntil([] {
        engine::EventSystem::BackKey();
        return !engine::Ads::fullScreenShowing();
    }));
    Step();
    Key(EventSystem::kEnter);
    Step(2);
    EXPECT_FALSE(board);
    EXPECT_TRUE(StepUntil([&] { return BoardManager::round == round + 1; }, 15 * 60));
}

TEST_F(KeyboardPlayTest, KnockTakeTheDiscardAndDoneHaveTheirKeys) {
    Deal d;
    d.human = {S(1), S(2), H(3), D(2), C(1)};
    d.bot = {C(10), D(10), C(3), D(12), H(13)};
    d.stockTop = {D(9), S(12), H(12), C(11)};
    d.humanFirst = false;
    Start(d);
    ASSERT_TRUE(UntilHumanTurn());
    StepSeconds(0.5);
    // The bot's discard, taken with T; K knocks.
    CardValue top = *Waste::instance->getCardValue();
    Key('t');
    Settle();
    EXPECT_NE(Hand(top), nullptr);
    Key('k');
    ASSERT_TRUE(UntilTurnOver());
    EXPECT_EQ(BoardManager::instance->gameState, Enums::GameState::Knock);
}

TEST_F(KeyboardPlayTest, DoneAfterTheBotKnocksAndRefusalsFromKeys) {
    Deal d;
    d.human = {S(1), S(2), H(3), D(2), C(1)};
    d.bot = {C(10), D(10), C(3), D(12), H(13)};
    d.stockTop = {D(9), S(12), H(12), C(11)};
    d.humanFirst = false;
    Start(d);
    // The bot holds its first turn, draws and discards, and knocks in its second.
    bot().script = {ScriptedBot::Play::Hold, ScriptedBot::Play::Knock};
    // Out of turn, a discard from the keyboard says why.
    Key('x');
    ASSERT_FALSE(engine::Toast::history().empty());
    EXPECT_EQ(engine::Toast::history().back(), "Wait for your turn");
    bot().release = true;
    ASSERT_TRUE(UntilHumanTurn());
    StepSeconds(0.5);
    Key('d');
    Settle();
    Key(EventSystem::kRight);
    Key('x');  // the drawn card, still selected
    ASSERT_TRUE(UntilTurnOver());
    // The bot knocks; Done is shown, and Enter presses it.
    ASSERT_TRUE(StepUntil([this] { return user().doneButton->gameObject()->activeInHierarchy(); }));
    StepSeconds(0.5);
    Key(EventSystem::kEnter);
    EXPECT_TRUE(user().knocked);
}

}  // namespace
