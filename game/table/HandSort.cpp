/*
 * Splits a hand into melds that share no card, plus one group of leftovers, and returns them as
 * indices into the hand. Arrange gives each card one bit of a mask; Search first lists each subset
 * that MeldRules accepts, then picks the disjoint melds worth the most points. Arrange turns the
 * winning masks back into sorted index groups, runs first and leftovers last.
 */
#include "game/table/HandSort.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

#include "game/table/MeldRules.h"

namespace {

// Totals of the cards inside the chosen melds, not of those left over; the default value means no
// meld.
struct Best {
    int points = 0, cards = 0;
    std::vector<uint32_t> melds;
};

class Search {
  public:
    // Keeps a reference to the cards, so the caller's vector must outlive the search. Tries all
    // 2^n subsets, which is why Arrange limits n.
    Search(const std::vector<CardValue>& cards) : cards_(cards) {
        const int n = static_cast<int>(cards.size());
        for (uint32_t mask = 1; mask < (1u << n); ++mask) {
            if (std::popcount(mask) < 3)
                continue;
            std::vector<CardValue> values = Values(mask);
            if (MeldRules::Classify(values) != Enums::Meld::DeadWood)
                melds_.push_back(mask);
        }
    }
    // The melds that leave the least points outside them among the cards of mask.
    const Best& Of(uint32_t mask) {
        auto it = memo_.find(mask);
        if (it != memo_.end())
            return it->second;
        Best best;
        if (mask != 0) {
            // Isolates the lowest set bit: 0b10110 gives 0b00010. That card is either left out or
            // in one of the melds tried below, so no combination is missed.
            const uint32_t lowest = mask & (~mask + 1);
            best = Of(mask & ~lowest);  // the lowest card outside any meld
            for (uint32_t meld : melds_) {
                // A meld must hold the lowest card and lie wholly within the cards still free.
                if (!(meld & lowest) || (meld & mask) != meld)
                    continue;
                Best with = Of(mask & ~meld);
                with.points += MeldRules::Points(Values(meld));
                with.cards += std::popcount(meld);
                with.melds.push_back(meld);
                // Equal points go to the choice that melds more cards; on a full tie the earlier
                // one stays.
                if (with.points > best.points || (with.points == best.points && with.cards > best.cards))
                    best = std::move(with);
            }
        }
        // Map nodes do not move on insertion, so references returned earlier stay valid as the
        // memo grows.
        return memo_.emplace(mask, std::move(best)).first->second;
    }
    std::vector<CardValue> Values(uint32_t mask) const {
        std::vector<CardValue> values;
        for (size_t i = 0; i < cards_.size(); ++i)
            if (mask & (1u << i))
                values.push_back(cards_[i]);
        return values;
    }

  private:
    const std::vector<CardValue>& cards_;
    std::vector<uint32_t> melds_;
    std::map<uint32_t, Best> memo_;
};

// Indices sorted by suit, then rank.
std::vector<int> Sorted(const std::vector<CardValue>& cards, std::vector<int> indices) {
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        return cards[static_cast<size_t>(a)].CompareTo(cards[static_cast<size_t>(b)]) < 0;
    });
    return indices;
}

}  // namespace

std::vector<std::vector<int>> HandSort::Arrange(const std::vector<CardValue>& cards) {
    const int n = static_cast<int>(cards.size());
    std::vector<std::vector<int>> groups;
    if (n == 0)
        return groups;
    // Zero for a hand above the limit: the search is skipped and the whole hand becomes one sorted
    // group.
    uint32_t left = n <= kMaxSearched ? (1u << n) - 1 : 0;
    if (left != 0) {
        Search search(cards);
        std::vector<uint32_t> melds = search.Of(left).melds;
        auto kind = [&](uint32_t m) {
            return MeldRules::Classify(search.Values(m)) == Enums::Meld::Run ? 0 : 1;
        };
        std::vector<std::vector<int>> found;
        for (uint32_t m : melds) {
            std::vector<int> group;
            for (int i = 0; i < n; ++i)
                if (m & (1u << i))
                    group.push_back(i);
            found.push_back(Sorted(cards, group));
            // After the loop, left holds just the cards in no meld.
            left &= ~m;
        }
        // Runs before sets, each kind in the order of its first card.
        std::stable_sort(found.begin(), found.end(),
                         [&](const std::vector<int>& a, const std::vector<int>& b) {
                             uint32_t ma = 0, mb = 0;
                             for (int i : a)
                                 ma |= 1u << i;
                             for (int i : b)
                                 mb |= 1u << i;
                             if (kind(ma) != kind(mb))
                                 return kind(ma) < kind(mb);
                             // Each group is already sorted, so its front is its lowest card.
                             return cards[static_cast<size_t>(a.front())].CompareTo(
                                        cards[static_cast<size_t>(b.front())]) < 0;
                         });
        groups = std::move(found);
    }
    std::vector<int> rest;
    for (int i = 0; i < n; ++i)
        if (n > kMaxSearched || (left & (1u << i)))
            rest.push_back(i);
    if (!rest.empty())
        groups.push_back(Sorted(cards, rest));
    return groups;
}
