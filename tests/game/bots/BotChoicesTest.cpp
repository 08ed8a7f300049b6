// The bots' choices over card values: the knock, the discard priority and the hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bots/DiscardPriority.h"
#include "game/bots/HitChoice.h"
#include "game/bots/KnockChoice.h"
#include "tests/support/CardNames.h"

using testsupport::C;
using testsupport::D;
using testsupport::H;
using testsupport::S;

namespace {

using Mode = Enums::GameMode;

// Each refusing row breaks one condition alone. Three cards worth 3 points are well under the
// threshold of 8, so only the card count can refuse them, and the NoKnock row has 1 point in 1
// card, so only the mode can.
TEST(KnockChoiceTest, KnocksOnlyInKnockModeWithFewPointsInFewCards) {
    struct Case {
        Mode mode;
        int points, cards, thresh;
        bool knocks;
    };
    const Case cases[] = {
        {Mode::Knock, 8, 2, 8, true},     // at the threshold
        {Mode::Knock, 0, 0, 8, true},     // an empty hand
        {Mode::Knock, 9, 2, 8, false},    // one point over
        {Mode::Knock, 3, 3, 8, false},    // three cards
        {Mode::NoKnock, 1, 1, 8, false},  // the mode forbids it
        {Mode::Knock, 12, 1, 12, true},   // a threshold of the scene's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldKnock(c.mode, c.points, c.cards, c.thresh), c.knocks)
            << c.points << " points in " << c.cards << " cards, threshold " << c.thresh;
}

// A card of the hand: free unless a flag says otherwise.
DiscardOption Free(CardValue v) {
    // The values are positional: present, card, in a meld, in a possible set, in a possible run.
    // Swapping the last three flags in DiscardOption would still compile and quietly change what
    // the helpers here build.
    return {true, v, false, false, false};
}
DiscardOption InMeld(CardValue v) {
    return {true, v, true, false, false};
}
DiscardOption SetCandidate(CardValue v) {
    return {true, v, false, true, false};
}
DiscardOption RunCandidate(CardValue v) {
    return {true, v, false, false, true};
}
// Relies on the defaults of DiscardOption meaning that no card is present.
DiscardOption Gone() {
    return {};
}

// Each row holds what its rule needs and nothing an earlier rule would accept, so the expected
// rule also proves that the earlier ones were passed over. In the first row the free 2C pair beats
// a king of spades waiting among the candidates.
TEST(DiscardPriorityTest, RulesAreTriedInTheirOrder) {
    struct Case {
        std::string name;
        std::vector<DiscardOption> hand, candidates;
        DiscardRule rule;
        // Counts into candidates for HighCandidate and AnyCandidate, into hand for the other
        // rules, and is empty for Random. The same number can therefore mean different cards,
        // which is why the rule is checked beside it.
        std::optional<size_t> index;
    };
    // Card order puts spades after hearts, so among 13H, 10S and 4S the pick is 10S at index 1,
    // not the king. With 9C, 3D and a run candidate 5S, no free card counts as high; 5S is skipped
    // as not free, and 3D follows 9C in card order, again index 1.
    const std::vector<Case> cases = {
        {"a free duplicate first",
         {RunCandidate(H(4)), Free(C(2)), Free(C(2))},
         {Free(S(13))},
         DiscardRule::Duplicate,
         1},
        {"a duplicate in a candidate group is not free",
         {SetCandidate(C(2)), SetCandidate(C(2))},
         {Free(S(13))},
         DiscardRule::HighCandidate,
         0},
        {"the high candidate latest in card order, suit before rank",
         {},
         {Free(H(13)), Free(S(10)), Free(S(4))},
         DiscardRule::HighCandidate,
         1},
        {"no high candidate: the latest free candidate",
         {},
         {Free(C(9)), Free(D(3)), RunCandidate(S(5))},
         DiscardRule::AnyCandidate,
         1},
        {"a candidate object that is gone is passed over",
         {},
         {Free(C(3)), Gone()},
         DiscardRule::AnyCandidate,
         0},
        {"no candidate: the first free hand card",
         {InMeld(C(1)), Free(D(7)), Free(D(9))},
         {},
         DiscardRule::FreeCard,
         1},
        {"then a card of a possible set",
         {InMeld(C(1)), RunCandidate(D(7)), SetCandidate(H(9))},
         {},
         DiscardRule::OutsideRunCandidate,
         2},
        {"then a card of a possible run",
         {InMeld(C(1)), RunCandidate(D(7))},
         {},
         DiscardRule::OutsideMeld,
         1},
        {"only melds left: a random card",
         {InMeld(C(1)), InMeld(C(2))},
         {},
         DiscardRule::Random,
         std::nullopt},
        {"an empty hand: a random card of none", {}, {}, DiscardRule::Random, std::nullopt},
    };
    for (const Case& c : cases) {
        const DiscardPick pick = ChooseDiscard(c.hand, c.candidates);
        EXPECT_EQ(pick.rule, c.rule) << c.name;
        // Compares the optionals themselves, so a Random row passes only if the pick carries no
        // index.
        EXPECT_EQ(pick.index, c.index) << c.name;
    }
}

// Seats are searched before spreads. The 7H fits both 8H 9H 10H at seat 1 and 4H 5H 6H at seat 2,
// and seat 1 is expected.
TEST(HitChoiceTest, TheFirstSpreadThatTakesTheCardInSeatOrder) {
    const LaidSpread run{Enums::Meld::Run, {H(4), H(5), H(6)}};
    const LaidSpread set{Enums::Meld::Set, {C(9), D(9), S(9)}};
    const LaidSpread otherRun{Enums::Meld::Run, {H(8), H(9), H(10)}};
    struct Case {
        std::string name;
        CardValue card;
        // Outer position is the seat, inner position the spread within that seat. A seat with
        // nothing laid keeps its empty entry, otherwise the seats after it would be numbered
        // wrongly.
        TableSpreads table;
        // Both are set or both are empty; empty means that no spread takes the card.
        std::optional<size_t> seat, spread;
    };
    const std::vector<Case> cases = {
        {"extends a run below", H(3), {{run}}, 0, 0},
        {"extends a run above", H(7), {{set, run}}, 0, 1},
        {"the first seat wins a card two seats take", H(7), {{}, {otherRun}, {run}}, 1, 0},
        {"the missing suit of a set", H(9), {{run}, {set}}, 1, 0},
        {"a card of the wrong suit", D(7), {{run}}, std::nullopt, std::nullopt},
        {"a gap is not a hit", H(8), {{run}}, std::nullopt, std::nullopt},
        {"no spreads at all", H(3), {{}, {}}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<HitTarget> hit = ChooseHit(c.card, c.table);
        // Must be an ASSERT: an unexpected hit on a row without a seat would otherwise go on to
        // dereference empty optionals.
        ASSERT_EQ(hit.has_value(), c.seat.has_value()) << c.name;
        if (hit) {
            EXPECT_EQ(hit->seat, *c.seat) << c.name;
            EXPECT_EQ(hit->spread, *c.spread) << c.name;
        }
    }
}

}  // namespace
