#pragma once
#include <vector>

#include "game/table/CardValue.h"

// How the player's hand is arranged by the sort button: first the groups that make spreads (runs,
// then sets), chosen so that as many of the hand's points as can be lie in them, then the rest in
// one group by suit and rank. It only orders: every card of the hand is in exactly one group.
class HandSort {
  public:
    // Above this many cards the hand is only sorted by suit and rank (no search for spreads).
    static constexpr int kMaxSearched = 14;

    // Indices into cards, one list per group, in the order the groups are shown.
    static std::vector<std::vector<int>> Arrange(const std::vector<CardValue>& cards);
};
