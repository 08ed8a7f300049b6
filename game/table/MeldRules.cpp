/*
 * Decides what a group of card values is worth as a meld, without keeping any state.
 * Classification sorts copies of the group and then compares neighbours, trying the run test
 * before the set test. Hitting a laid meld looks at its two ends instead, so that list must arrive
 * already sorted.
 */
#include "game/table/MeldRules.h"

#include <algorithm>

void MeldRules::Sort(std::vector<CardValue>& cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardValue& a, const CardValue& b) { return a.CompareTo(b) < 0; });
}

bool MeldRules::IsPureRun(std::vector<CardValue> cards) {
    if (cards.size() < 3)
        return false;
    Sort(cards);
    // Equal cards fail too, since each rank must be exactly one higher: 5 5 6 of a suit is no run.
    // Queen, king, ace sorts to 1, 12, 13 and fails at the first step.
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].Suit != cards[i - 1].Suit || cards[i].Rank != cards[i - 1].Rank + 1)
            return false;
    return true;
}

int MeldRules::CountEqual(const std::vector<CardValue>& cards, const CardValue& v) {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [&](const CardValue& c) { return c.equals(v); }));
}

bool MeldRules::IsSet(std::vector<CardValue> cards) {
    if (cards.size() < 3)
        return false;
    Sort(cards);
    for (size_t i = 1; i < cards.size(); ++i) {
        if (cards[i].Rank != cards[i - 1].Rank)
            return false;
        // Each card counts itself once in the list, so a count of two means a second copy.
        if (HasDuplicate(cards, cards[i]) || HasDuplicate(cards, cards[i - 1]))
            return false;
    }
    return true;
}

Enums::Meld MeldRules::Classify(const std::vector<CardValue>& cards) {
    if (IsPureRun(cards))
        return Enums::Meld::Run;
    if (IsSet(cards))
        return Enums::Meld::Set;
    return Enums::Meld::DeadWood;
}

engine::Color MeldRules::StripeColor(Enums::Meld meld) {
    switch (meld) {
        case Enums::Meld::Run:
            return {0, 1, 0, 1};
        case Enums::Meld::Set:
            return engine::Color::Rgba8(0, 255, 0, 180);
        default:
            return engine::Color::White();
    }
}

bool MeldRules::CanHit(const std::vector<CardValue>& sortedMeld, Enums::Meld meld, const CardValue& card) {
    if (sortedMeld.empty())
        return false;
    const CardValue& first = sortedMeld.front();
    const CardValue& last = sortedMeld.back();
    // Only the ends matter: 5 6 7 takes a 4 or an 8 of its suit.
    if (meld == Enums::Meld::Run)
        return card.Suit == first.Suit && (card.Rank == first.Rank - 1 || card.Rank == last.Rank + 1);
    if (meld == Enums::Meld::Set)
        return !HasDuplicate(sortedMeld, card) && card.Rank == first.Rank;
    return false;
}

int MeldRules::Points(const std::vector<CardValue>& cards) {
    int sum = 0;
    for (const CardValue& c : cards)
        sum += c.Rank;
    return sum;
}
