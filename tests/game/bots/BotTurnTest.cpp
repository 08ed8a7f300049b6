// Given a hand, a discard pile and spreads on the table, what the bot does in its turn.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/bots/Bot.h"
#include "game/bots/BotHelper.h"
#include "tests/game/bots/BotTableFixture.h"

using namespace bottest;
using engine::GameObject;
using Enums::GameState;

namespace {

// Each test seats one bot, deals it an exact hand, sets the top of a pile where that matters, and
// then runs a whole turn, one coroutine or one direct call. The order matters: Seat comes before
// Deal, since Deal needs the bot.
class BotTurnTest : public BotTableFixture {
  protected:
    void Seat(Enums::GameMode mode = Enums::GameMode::Knock) {
        SeatTable(1, mode);
        bot = bots[0];
    }

    // Null until Seat runs. Tests that reset the engine between rows call Seat again, so that it
    // points at the new table's bot.
    Bot* bot = nullptr;
};

struct KnockCase {
    const char* name;
    Enums::GameMode mode;
    Values hand;
    bool knocks;
};

TEST_F(BotTurnTest, KnocksBeforeDrawingOnlyWithFewPointsAndCards) {
    // Each refusing row breaks one condition of the first. 3+5 is 8 and knocks; 4+5 is 9, one
    // point too many; 1+2+4 is just 7 but in three cards; the last repeats the 8-point hand in a
    // mode without knocking.
    const KnockCase cases[] = {
        {"8 points in 2 cards", Enums::GameMode::Knock, {C(3), D(5)}, true},
        {"9 points", Enums::GameMode::Knock, {C(4), D(5)}, false},
        {"3 cards", Enums::GameMode::Knock, {C(1), D(2), S(4)}, false},
        {"no knocking in this game", Enums::GameMode::NoKnock, {C(3), D(5)}, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        engine::Engine::Reset();
        // Seat takes bots[0], so the vector is emptied along with the engine before a new table is
        // seated.
        bots.clear();
        Seat(tc.mode);
        Deal(bot, tc.hand);
        StockTop(H(13));
        // Counted after StockTop, so that whatever it does to the pile is already in the baseline
        // and a later difference is the bot's own draw.
        const int stock = StockCount();
        ASSERT_TRUE(PlayTurn(bot));
        EXPECT_TRUE(Logged("Payer 1's turn"));
        if (tc.knocks) {
            EXPECT_EQ(board->gameState, GameState::Knock);
            EXPECT_EQ(board->knockPlayerId, 1);
            EXPECT_TRUE(bot->knocked);
            // An unchanged stock and an empty discard pile show that the knock replaced the whole
            // turn: nothing was drawn and nothing thrown.
            EXPECT_EQ(StockCount(), stock);
            EXPECT_EQ(WasteCount(), 0u);
            EXPECT_EQ(bot->cardsObj.size(), 2u);
            // The hand is shown.
            for (const auto& c : bot->cardsObj)
                EXPECT_TRUE(c->GetComponent<Card>()->isFaceUp);
        } else {
            EXPECT_EQ(board->gameState, GameState::Running);
            EXPECT_EQ(StockCount(), stock - 1);
            EXPECT_EQ(WasteCount(), 1u);
            // One card drawn and one thrown cancel out, so the 3-card hand goes 3, 4, 3.
            EXPECT_EQ(bot->cardsObj.size(), tc.hand.size());
        }
        EXPECT_FALSE(bot->canDrawCard);
        EXPECT_FALSE(bot->canDiscardCard);
        EXPECT_FALSE(bot->turnStatus->activeSelf());
    }
}

TEST_F(BotTurnTest, AnOrdinaryTurnFollowsItsTimeline) {
    Seat(Enums::GameMode::NoKnock);
    Deal(bot, {H(4), H(5), C(9), S(12), D(13)});
    StockTop(C(3));
    const int stock = StockCount();
    // The handler is started directly instead of through PlayTurn, so that the loop below can note
    // the frame of each event. The turn marker is expected before any frame has run, so it must be
    // switched on ahead of the handler's first wait.
    engine::Coroutine turn = bot->StartCoroutine(bot->TurnHandler());
    EXPECT_TRUE(bot->turnStatus->activeSelf());
    // -1 stands for "not seen yet"; the checks for a negative value keep the first frame at which
    // each pile changed.
    int drawFrame = -1, discardFrame = -1, frame = 0;
    // 150 frames are 10 s at 15 frames a second. The cap makes a stuck turn fail the assertion
    // after the loop instead of hanging the test.
    while (turn.running() && frame < 15 * 10) {
        Step();
        ++frame;
        if (drawFrame < 0 && StockCount() < stock)
            drawFrame = frame;
        if (discardFrame < 0 && WasteCount() > 0)
            discardFrame = frame;
    }
    ASSERT_FALSE(turn.running());
    const double f = 1.0 / 15;
    // 0.7 s before the draw; a 0.3 s flight; 0.7 s before the discard; a 0.3 s flight; the turn
    // ends on the frame after the re-organisation that follows the discard.
    EXPECT_GE(drawFrame * f, 0.7);
    // 0.7 s is 10.5 frames, so frame 11 (0.73 s) is the earliest that passes and frame 12 (0.8 s)
    // the latest.
    EXPECT_LT(drawFrame * f, 0.7 + 2 * f);
    // The stages add up to 0.7 + 0.3 + 0.7 + 0.3 = 2.0 s, which is frame 30. The upper bound
    // leaves a few frames of slack, because a wait or a flight can end only on a frame and the
    // delays add up.
    EXPECT_GE(discardFrame * f, 2.0);
    EXPECT_LT(discardFrame * f, 2.0 + 5 * f);
    EXPECT_LE(frame - discardFrame, 1);
    EXPECT_FALSE(bot->turnStatus->activeSelf());
    EXPECT_EQ(bot->cardsObj.size(), 5u);
}

// An empty wasteTop leaves the discard pile without a card, and an empty spreadByHuman leaves the
// table without a spread.
struct DrawCase {
    const char* name;
    Values hand;
    std::optional<CardValue> wasteTop;
    Values spreadByHuman;
    bool takesDiscard;
    // Null means that no log line is checked, not that none is written.
    const char* line;
};

TEST_F(BotTurnTest, DrawDecision) {
    // The rows give different reasons for taking the discard, then two cases where the stock is
    // used. Log lines name a card as rank "of" suit number; here 2 is diamonds, 3 hearts and 4
    // spades, so "8 of 4" is the 8 of spades that would extend the human's 5-6-7.
    const DrawCase cases[] = {
        {"a group wants it", {H(4), H(5), C(13), D(12), S(11)}, H(6), {}, true, nullptr},
        // The 4 of hearts pairs with the 4 of spades, so no group wants the 6; 4 and 5 in hand do.
        {"it makes a run with two hand cards",
         {H(4), S(4), H(5), D(13), C(12)},
         H(6),
         {},
         true,
         "<color=green>This Card Can Make Seq: 6 of 3</color>"},
        // The twos are the set candidate; the nines sit apart but make a set with the 9 of diamonds.
        {"it makes a set",
         {C(9), S(9), H(2), D(2), S(13)},
         D(9),
         {},
         true,
         "<color=green>This Card Can Make Set: 9 of 2</color>"},
        {"it could hit a spread",
         {C(13), D(12), S(11), H(2), C(6)},
         S(8),
         {S(5), S(6), S(7)},
         true,
         "<color=green>This Card Can Be Hit: 8 of 4</color>"},
        {"it fits nothing", {C(13), D(12), S(11), H(2), C(6)}, H(9), {}, false, nullptr},
        {"the discard pile is empty", {C(13), D(12), S(11), H(2), C(6)}, std::nullopt, {}, false, nullptr},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        engine::Engine::Reset();
        bots.clear();
        logLines.clear();
        Seat(Enums::GameMode::NoKnock);
        if (!tc.spreadByHuman.empty())
            Spread(human, tc.spreadByHuman);
        Deal(bot, tc.hand);
        if (tc.wasteTop)
            WasteTop(*tc.wasteTop);
        StockTop(C(2));
        const int stock = StockCount();
        const size_t waste = WasteCount();
        // DrawACard runs here without the turn around it, so the test grants the draw itself.
        bot->canDrawCard = true;
        // Cleared so that the wait below cannot end on a value left from the deal; it ends once
        // the coroutine is over and the flag has been set again.
        bot->isUpdatedCards = false;
        engine::Coroutine draw = bot->StartCoroutine(bot->DrawACard());
        ASSERT_TRUE(StepUntil([&] { return !draw.running() && bot->isUpdatedCards; }, 60));
        // The pile that shrank tells which choice was made. Nothing is thrown in this step, so the
        // other pile must keep its count.
        if (tc.takesDiscard) {
            EXPECT_EQ(StockCount(), stock);
            EXPECT_EQ(WasteCount(), waste - 1);
        } else {
            EXPECT_EQ(StockCount(), stock - 1);
            EXPECT_EQ(WasteCount(), waste);
        }
        if (tc.line) {
            EXPECT_TRUE(Logged(tc.line));
        }
        EXPECT_FALSE(board->firstTurn);
    }
}

// A whole turn in one trace: the 6 joins the 4 and 5 of hearts, the run is laid, and 13C 12D 11S
// remain. The jack goes although the king is higher, because position in the hand decides and not
// rank.
TEST_F(BotTurnTest, TakesTheSixOfHeartsAndLaysTheRun) {
    Seat(Enums::GameMode::NoKnock);
    Deal(bot, {H(4), H(5), C(13), D(12), S(11)});
    WasteTop(H(6));
    ASSERT_TRUE(PlayTurn(bot));
    EXPECT_EQ(Str(Spreads(bot).at(0)), "4H 5H 6H");
    // Three cards left after the spread, one of them thrown: the highest of the latest suit.
    EXPECT_EQ(Str(Waste::instance->wastePile), "11S");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "13C 12D");
    // 13 + 12: face cards count their rank, not ten.
    EXPECT_EQ(bot->points, 25);
}

struct DiscardCase {
    const char* name;
    Values hand;
    CardValue thrown;
    const char* line;
};

TEST_F(BotTurnTest, DiscardRulesInOrder) {
    // In the first row both cards are 10 or more and the later one goes, not the king. The second
    // has no such card, so the last free one goes. In the third the pair of nines is broken before
    // the 5-6 of hearts; in the fourth, with two possible runs, the first card of the first run
    // goes. The log texts are matched as the bot writes them, so new wording there must be
    // repeated here.
    const DiscardCase cases[] = {
        {"latest free card of 10 or more", {H(13), S(10)}, S(10), "throwing highest cardcards"},
        {"latest free candidate", {C(2), D(3)}, D(3), "THrowing any cards"},
        {"only candidates: a set candidate's card first",
         {H(5), H(6), C(9), S(9)},
         C(9),
         "<color=red>Discarding Card From Possible Set </coloe>"},
        {"only run candidates",
         {H(5), H(6), C(9), C(10)},
         H(5),
         "<color=red>Discarding Card From Possible Sequence</coloe>"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        engine::Engine::Reset();
        bots.clear();
        logLines.clear();
        Seat();
        Deal(bot, tc.hand);
        // Asks for the choice directly, with no turn running, so the rules are tested apart from
        // the timing of a discard.
        GameObject* card = bot->GetDiscadableCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Str(ValueOf(card)), Str(tc.thrown));
        EXPECT_TRUE(Logged(tc.line));
    }
}

TEST_F(BotTurnTest, DiscardsAndReorganises) {
    Seat();
    Deal(bot, {H(13), S(10), C(2)});
    bot->canDiscardCard = true;
    engine::Coroutine step = bot->StartCoroutine(bot->DiscardACard());
    // Cleared after the coroutine has started, so the wait below ends only when the flag is set
    // from here on, by the re-organisation that follows the discard.
    bot->isUpdatedCards = false;
    ASSERT_TRUE(StepUntil([&] { return !step.running() && bot->isUpdatedCards; }, 60));
    EXPECT_EQ(Str(Waste::instance->wastePile), "10S");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "13H 2C");
    // The hand was worth 13 + 10 + 2 = 25; without the 10 it is 15, which shows that the points
    // were recounted after the throw.
    EXPECT_EQ(bot->points, 15);
    EXPECT_FALSE(bot->canDiscardCard);
    // The card object went to the pile and was destroyed; the pile made its own.
    EXPECT_EQ(Waste::instance->wastePileObjects.size(), 1u);
}

// The order of the hand matters here: the 9 fits the run only after the 8 has extended it past the
// 7.
TEST_F(BotTurnTest, HitsTheHumansRunInHandOrder) {
    Seat(Enums::GameMode::NoKnock);
    Spread(human, {H(5), H(6), H(7)});
    Deal(bot, {H(8), H(9), C(13), D(12)});
    engine::Coroutine hits = bot->StartCoroutine(bot->TryHit());
    // Each hit is a 0.5 s flight: the 8 lands first, then the 9.
    StepSeconds(0.6);
    // At 0.6 s the first flight has landed and the second, due at about 1.0 s, is still under way,
    // so the run must end at the 8.
    EXPECT_EQ(Str(Spreads(human).at(0)), "5H 6H 7H 8H");
    ASSERT_TRUE(StepUntil([&] { return !hits.running(); }, 30));
    EXPECT_EQ(Str(Spreads(human).at(0)), "5H 6H 7H 8H 9H");
    EXPECT_EQ(Str(ValuesOf(bot->cardsObj)), "13C 12D");
    for (const auto& line : logLines)
        EXPECT_EQ(line.find("Cannot"), std::string::npos) << line;
}

TEST_F(BotTurnTest, HitsItsOwnSpreadToo) {
    Seat(Enums::GameMode::NoKnock);
    Deal(bot, {D(3), D(4), D(5), S(6), C(13)});
    // No frame has run since the deal, so the run was laid while dealing. The turn below therefore
    // starts with just 6S and 13C in hand.
    ASSERT_EQ(Str(Spreads(bot).at(0)), "3D 4D 5D");
    WasteTop(D(6));
    // The bot takes the 6 of diamonds (it could be laid off) and lays it on its own run.
    ASSERT_TRUE(PlayTurn(bot));
    EXPECT_TRUE(Logged("<color=green>This Card Can Be Hit: 6 of 2</color>"));
    EXPECT_EQ(Str(Spreads(bot).at(0)), "3D 4D 5D 6D");
}

// The taken 6 completes a run of all three cards, so the turn ends without a discard.
TEST_F(BotTurnTest, TonkAfterSpreadingEveryCard) {
    Seat(Enums::GameMode::NoKnock);
    Deal(bot, {H(4), H(5)});
    WasteTop(H(6));
    ASSERT_TRUE(PlayTurn(bot));
    EXPECT_EQ(board->gameState, GameState::Tonk);
    EXPECT_EQ(board->knockPlayerId, 1);
    EXPECT_TRUE(bot->cardsObj.empty());
    // The 6 was the one card on the pile and was taken; zero shows that nothing was thrown after
    // it.
    EXPECT_EQ(WasteCount(), 0u);
    // No "Spread" banner for a spread that empties the hand; the Tonk banner instead.
    EXPECT_EQ(Banners(bot), std::vector<std::string>{"Tonk"});
}

// Here one card is left after the run is laid, so it is the discard that empties the hand and
// brings the Tonk.
TEST_F(BotTurnTest, TonkAfterDiscardingTheLastCard) {
    Seat(Enums::GameMode::NoKnock);
    Deal(bot, {H(4), H(5), C(13)});
    WasteTop(H(6));
    ASSERT_TRUE(PlayTurn(bot));
    EXPECT_EQ(board->gameState, GameState::Tonk);
    EXPECT_EQ(Str(Waste::instance->wastePile), "13C");
    EXPECT_TRUE(bot->cardsObj.empty());
}

TEST_F(BotTurnTest, KnockAfterDrawingThrowsTheHighestUnmeldedCard) {
    Seat();
    Deal(bot, {C(12), S(12)});
    // Puts the bot at the point after its draw, where a knock still owes a discard. The knock
    // before drawing, tested above, throws nothing.
    bot->canDiscardCard = true;
    bot->OnKnock();
    EXPECT_EQ(board->gameState, GameState::Knock);
    // The state changes at once, but the thrown card reaches the pile only after its flight, so
    // time must pass before the pile is read.
    StepSeconds(0.5);
    // Two queens are no meld, so both are open to be thrown; with equal ranks the first in the
    // hand goes.
    EXPECT_EQ(Str(Waste::instance->wastePile), "12C");
    // A second declaration in the same round changes nothing.
    bot->OnTonk();
    EXPECT_EQ(board->gameState, GameState::Knock);
}

TEST_F(BotTurnTest, EndsItsTurnWhenNoPileGivesACard) {
    Seat();
    Deal(bot, {C(13), D(12), S(11)});
    // The discard pile was given no card either, so both sources of a draw are now empty.
    dealer->deck->cardValuesList.clear();
    ASSERT_TRUE(PlayTurn(bot, 60));
    // Without a draw there is no discard either; a throw would have left two cards.
    EXPECT_EQ(bot->cardsObj.size(), 3u);
    EXPECT_TRUE(bot->isUpdatedCards);
    EXPECT_FALSE(bot->canDrawCard);
    // The next turn is not held up either.
    ASSERT_TRUE(PlayTurn(bot, 60));
}

TEST_F(BotTurnTest, DeclaredGameRevealsOnce) {
    Seat();
    Deal(bot, {C(13), D(12), S(11)});
    bot->DeclaredGame();
    EXPECT_TRUE(bot->knocked);
    EXPECT_EQ(Banners(bot), std::vector<std::string>{"Done"});
    for (const auto& c : bot->cardsObj)
        EXPECT_TRUE(c->GetComponent<Card>()->isFaceUp);
    // The repeated call must add no second banner; the count stays at one.
    bot->DeclaredGame();
    EXPECT_EQ(Banners(bot).size(), 1u);
    // The banner removes itself, so enough time is run for it to expire.
    StepSeconds(1.2);
    EXPECT_TRUE(Banners(bot).empty());
}

TEST_F(BotTurnTest, PointsCountEveryCardInHand) {
    Seat();
    Deal(bot, {H(5), H(6), S(13)});
    // 5 + 6 + 13 = 24: the 5 and 6 of hearts count in full although they could become a run,
    // because they are still in the hand.
    EXPECT_EQ(bot->points, 24);
    EXPECT_EQ(bot->pointsText->text, "24");
}

}  // namespace
