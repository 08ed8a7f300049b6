// The expert policy: the best lay of a hand, its choices on small tables, and that it reads nothing a
// seat cannot see (two tables that differ only in hidden cards give the same decisions).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bots/ExpertPolicy.h"
#include "game/bots/MeldSearch.h"
#include "game/bots/TableViewReader.h"
#include "tests/game/bots/BotTableFixture.h"

using namespace bottest;

namespace {

using Why = ExpertPolicy::Why;

TEST(MeldSearchTest, LaysTheMeldsAndHitsThatLeaveTheFewestPoints) {
    const TableSpreads run567{{{Enums::Meld::Run, {H(5), H(6), H(7)}}}};
    struct Case {
        const char* what;
        Values hand;
        TableSpreads table;
        Values rest;
        size_t melds, hits;
    };
    const Case cases[] = {
        {"a run and two loose cards", {H(5), H(6), H(7), C(9), S(9)}, {}, {C(9), S(9)}, 1, 0},
        {"hits one after another on a spread", {H(8), C(2), H(9)}, run567, {C(2)}, 0, 2},
        {"the run rather than the set it shares a card with",
         {H(7), C(7), S(7), H(8), H(9)},
         {},
         {C(7), S(7)},
         1,
         0},
        {"a set of four", {C(4), D(4), H(4), S(4), C(13)}, {}, {C(13)}, 1, 0},
        {"a run of four laid whole", {D(1), D(2), D(3), D(4), S(12)}, {}, {S(12)}, 1, 0},
        {"a set and a run empty the hand", {C(4), D(4), H(4), S(9), S(10), S(11)}, {}, {}, 2, 0},
        {"nothing to lay", {C(1), D(5), H(9)}, {}, {C(1), D(5), H(9)}, 0, 0},
    };
    for (const Case& c : cases) {
        const HandLay lay = BestLay(c.hand, c.table);
        EXPECT_EQ(Str(lay.rest), Str(c.rest)) << c.what;
        EXPECT_EQ(lay.melds.size(), c.melds) << c.what;
        EXPECT_EQ(lay.hits.size(), c.hits) << c.what;
    }
}

TableView HeadsUp(Values hand, Values discards, Enums::GameMode mode = Enums::GameMode::Knock) {
    TableView v;
    v.mode = mode;
    v.playerId = 2;
    v.players = 2;
    v.hand = std::move(hand);
    v.discards = std::move(discards);
    v.spreads.resize(2);
    v.others.push_back({1, 5, {}});
    v.stockCount = 30;
    return v;
}

TEST(ExpertPolicyTest, DrawsWhatMeldsAndThrowsWhatServesNothing) {
    ExpertPolicy policy;
    // The 7 of hearts completes 5-6 of hearts.
    ExpertPolicy::Draw d = policy.ChooseDraw(HeadsUp({H(5), H(6), C(9), S(12), D(2)}, {C(3), H(7)}));
    EXPECT_TRUE(d.takeDiscard);
    EXPECT_EQ(d.why, Why::TakeForRun);
    // A king that fits nothing stays on the pile.
    d = policy.ChooseDraw(HeadsUp({H(5), H(6), C(9), S(12), D(2)}, {S(13)}));
    EXPECT_FALSE(d.takeDiscard);
    EXPECT_EQ(d.why, Why::DrawStock);
    // On the first turn the pile cannot be taken.
    TableView first = HeadsUp({H(5), H(6), C(9), S(12), D(2)}, {H(7)});
    first.mayTakeDiscard = false;
    EXPECT_FALSE(policy.ChooseDraw(first).takeDiscard);

    // After the draw: the run goes down and the queen, the highest loose card, is thrown.
    ExpertPolicy::Play p = policy.ChoosePlay(HeadsUp({H(5), H(6), H(7), C(9), S(12), D(2)}, {}), false);
    ASSERT_EQ(p.lay.melds.size(), 1u);
    EXPECT_EQ(p.why, Why::SpreadRun);
    ASSERT_TRUE(p.discard);
    EXPECT_TRUE(p.discard->equals(S(12)));
    EXPECT_FALSE(p.tonk);
    // A meld that leaves one card: throwing it empties the hand.
    p = policy.ChoosePlay(HeadsUp({C(4), D(4), H(4), S(4), C(13)}, {}), false);
    EXPECT_TRUE(p.tonk);
    ASSERT_TRUE(p.discard);
    EXPECT_TRUE(p.discard->equals(C(13)));
}

TEST(ExpertPolicyTest, KnocksOnlyWhenItsPointsAreLikelyLowest) {
    ExpertPolicy policy;
    TableView low = HeadsUp({C(1), D(2)}, {S(13), H(12), C(11)});
    EXPECT_GT(policy.WinChance(low, 3), 0.9);
    EXPECT_TRUE(policy.KnockBeforeDraw(low));
    EXPECT_FALSE(policy.KnockBeforeDraw(HeadsUp({C(13), D(12), H(11), S(10), C(9)}, {})));
    // Not in the no-knock game, and not on the first turn.
    EXPECT_FALSE(policy.KnockBeforeDraw(HeadsUp({C(1), D(2)}, {}, Enums::GameMode::NoKnock)));
    low.mayKnock = false;
    EXPECT_FALSE(policy.KnockBeforeDraw(low));
    // The same table gives the same answer every time.
    const TableView v = HeadsUp({C(3), D(4), H(1)}, {S(9)});
    EXPECT_EQ(policy.WinChance(v, 8), policy.WinChance(v, 8));
}

// Two tables that differ only in what bot 1 cannot see: the stock's order and bot 2's hand (but for
// the card bot 2 took from the pile in sight of all).
class ExpertNoPeekTest : public BotTableFixture {
  protected:
    struct Hidden {
        Values otherHand;
        CardValue stockTop;
    };

    // Bot 1's decisions, and its whole turn, written as one text.
    std::string Decide(const Hidden& hidden) {
        bots.clear();
        SeatTable(2);
        Bot* me = bots[0];
        me->expert = true;
        board->firstTurn = false;
        Deal(me, {H(5), H(6), C(9), S(12), D(2)});
        WasteTop(D(8));
        BoardManager::currentTurn = 2;
        Waste::instance->drawCard();
        Values other = hidden.otherHand;
        other.push_back(D(8));
        Deal(bots[1], other);
        WasteTop(C(3));
        WasteTop(H(7));
        StockTop(hidden.stockTop);
        BoardManager::currentTurn = 1;

        std::string out;
        const TableView view = TableViewReader::Read(1);
        ExpertPolicy policy;
        const ExpertPolicy::Draw draw = policy.ChooseDraw(view);
        out += "knock " + std::to_string(policy.KnockBeforeDraw(view)) + ", take " +
               std::to_string(draw.takeDiscard) + ", why " + std::to_string(static_cast<int>(draw.why));
        out += ", win " + std::to_string(policy.WinChance(view, 20));
        EXPECT_TRUE(PlayTurn(me));
        out += "; spreads " + std::to_string(Spreads(me).size()) + ", thrown " +
               Str(*Waste::instance->getCardValue()) + ", hand " + Str(ValuesOf(me->cardsObj));
        return out;
    }
};

TEST_F(ExpertNoPeekTest, HiddenCardsChangeNoDecision) {
    const std::string a = Decide({{C(1), S(2), H(10), C(13)}, D(13)});
    TearDown();
    SetUp();
    const std::string b = Decide({{S(11), C(12), H(3), D(1)}, C(1)});
    EXPECT_EQ(a, b);
    // It took the 7 of hearts for the run, laid it and threw its queen.
    EXPECT_NE(a.find("take 1"), std::string::npos) << a;
    EXPECT_NE(a.find("spreads 1, thrown 12S"), std::string::npos) << a;
}

}  // namespace
