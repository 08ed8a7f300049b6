#pragma once
#include <vector>

#include "engine/media/Color.h"
#include "game/common/Enums.h"
#include "game/table/CardValue.h"

// The meld rule of the game over card values, written once for the hand groups, the bots' groups
// and the spreads on the table. A run is at least 3 cards of one suit with consecutive ranks, the ace
// only below the 2; a set is at least 3 cards of one rank with no card twice.
class MeldRules {
  public:
    // Sorts by suit, then rank (CardValue::CompareTo).
    static void Sort(std::vector<CardValue>& cards);
    // Both tests sort a copy first, so the order of the input does not matter.
    static bool IsPureRun(std::vector<CardValue> cards);
    static bool IsSet(std::vector<CardValue> cards);
    // How many cards of the list equal v (same suit and rank).
    static int CountEqual(const std::vector<CardValue>& cards, const CardValue& v);
    static bool HasDuplicate(const std::vector<CardValue>& cards, const CardValue& v) {
        return CountEqual(cards, v) >= 2;
    }
    // Run if a pure run, else Set if a set, else DeadWood.
    static Enums::Meld Classify(const std::vector<CardValue>& cards);
    // The stripe colour of a meld kind: opaque green for a run, green at alpha 180/255 for a set,
    // white otherwise.
    static engine::Color StripeColor(Enums::Meld meld);
    // Whether a card can hit a laid meld (cards sorted): a run grows by one at either end in its
    // suit, a set takes its rank unless the card is already there twice.
    static bool CanHit(const std::vector<CardValue>& sortedMeld, Enums::Meld meld, const CardValue& card);
    // Sum of the ranks.
    static int Points(const std::vector<CardValue>& cards);
};
