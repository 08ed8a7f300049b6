/*
 * Chooses a discard by trying fixed rules in turn and returning at the first match, so a later
 * rule applies when all earlier ones found nothing. The early rules spare melds and possible
 * melds; the later ones give up possible sets, then possible runs.
 */
#include "game/bots/DiscardPriority.h"

#include <algorithm>

namespace {

// The card asked about is itself in the hand and counts once, hence more than one.
bool HeldTwice(const CardValue& v, const std::vector<DiscardOption>& hand) {
    return std::count_if(hand.begin(), hand.end(),
                         [&](const DiscardOption& o) { return o.value && o.value->equals(v); }) > 1;
}

template <class Test>
std::optional<size_t> First(const std::vector<DiscardOption>& list, Test test) {
    for (size_t i = 0; i < list.size(); ++i)
        if (test(list[i]))
            return i;
    return std::nullopt;
}

template <class Test>
std::optional<size_t> Last(const std::vector<DiscardOption>& list, Test test) {
    // The test comes before the decrement, so the unsigned index does not wrap: size 3 visits 2,
    // 1, 0, and an empty list visits nothing.
    for (size_t i = list.size(); i-- > 0;)
        if (test(list[i]))
            return i;
    return std::nullopt;
}

}  // namespace

DiscardPick ChooseDiscard(const std::vector<DiscardOption>& hand,
                          const std::vector<DiscardOption>& candidates) {
    // A card object without a card is in no group, so it counts as free.
    if (auto i = First(
            hand, [&](const DiscardOption& o) { return o.value && HeldTwice(*o.value, hand) && o.free(); }))
        return {DiscardRule::Duplicate, i};
    if (auto i = Last(candidates,
                      [](const DiscardOption& o) { return o.value && o.value->Rank >= 10 && o.free(); }))
        return {DiscardRule::HighCandidate, i};
    if (auto i = Last(candidates, [](const DiscardOption& o) { return o.present && o.free(); }))
        return {DiscardRule::AnyCandidate, i};
    if (auto i = First(hand, [](const DiscardOption& o) { return o.present && o.free(); }))
        return {DiscardRule::FreeCard, i};
    if (auto i =
            First(hand, [](const DiscardOption& o) { return o.present && !o.inMeld && !o.runCandidate; }))
        return {DiscardRule::OutsideRunCandidate, i};
    if (auto i = First(hand, [](const DiscardOption& o) { return o.present && !o.inMeld; }))
        return {DiscardRule::OutsideMeld, i};
    return {DiscardRule::Random, std::nullopt};
}
