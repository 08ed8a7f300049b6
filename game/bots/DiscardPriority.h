#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "game/table/CardValue.h"

// One card of a bot's hand as the discard choice sees it: its value and what its group makes of it.
struct DiscardOption {
    // The card object is still there.
    bool present = false;
    // Its value; none when the object carries no card.
    std::optional<CardValue> value;
    // Part of a finished run or set in the hand.
    bool inMeld = false;
    // In a group that could become a set, or a run.
    bool setCandidate = false;
    bool runCandidate = false;

    // Neither in a meld nor in a set or run candidate.
    bool free() const { return !inMeld && !setCandidate && !runCandidate; }
};

// The rules of the discard choice, in the order they are tried.
enum class DiscardRule {
    // A free hand card of which the hand holds a second copy (hand order).
    Duplicate,
    // The free candidate of rank 10 or more latest in card order.
    HighCandidate,
    // The free candidate latest in card order.
    AnyCandidate,
    // The first free hand card.
    FreeCard,
    // The first hand card outside a meld and a run candidate (it may break a possible set).
    OutsideRunCandidate,
    // The first hand card outside a meld (it may break a possible run).
    OutsideMeld,
    // Any hand card, drawn at random by the caller.
    Random,
};

struct DiscardPick {
    DiscardRule rule = DiscardRule::Random;
    // Into the candidates for HighCandidate and AnyCandidate, else into the hand; none for Random.
    std::optional<size_t> index;
};

// The bot's discard by its priority list, over the hand (in hand order) and the discard candidates
// its groups offer (sorted in card order). Walking the candidates backwards prefers suit before
// rank: of the King of hearts and the 10 of spades, the 10 of spades goes first.
DiscardPick ChooseDiscard(const std::vector<DiscardOption>& hand,
                          const std::vector<DiscardOption>& candidates);
