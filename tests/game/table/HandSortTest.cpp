// The sort button's arrangement of the hand: spreads first (runs, then sets), as many points in
// them as the hand allows, then the rest by suit and rank; every card kept, none twice.
#include "game/table/HandSort.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"

namespace {

using Groups = std::vector<std::vector<CardValue>>;

Groups Arranged(const std::vector<CardValue>& hand) {
    Groups out;
    for (const std::vector<int>& group : HandSort::Arrange(hand)) {
        out.emplace_back();
        for (int i : group)
            out.back().push_back(hand[static_cast<size_t>(i)]);
    }
    return out;
}

bool Same(const Groups& a, const Groups& b) {
    if (a.size() != b.size())
        return false;
    for (size_t g = 0; g < a.size(); ++g) {
        if (a[g].size() != b[g].size())
            return false;
        for (size_t i = 0; i < a[g].size(); ++i)
            if (!a[g][i].equals(b[g][i]))
                return false;
    }
    return true;
}

TEST(HandSortTest, SpreadsComeFirstThenTheRestBySuitAndRank) {
    struct Case {
        const char* name;
        std::vector<CardValue> hand;
        Groups groups;
    };
    const Case cases[] = {
        {"a run and two loose cards",
         {{2, 7}, {0, 5}, {1, 7}, {0, 3}, {0, 4}},
         {{{0, 3}, {0, 4}, {0, 5}}, {{1, 7}, {2, 7}}}},
        // The run keeps more points out of the count than the set of sevens would.
        {"a seven in a run and a set: the run",
         {{1, 7}, {0, 7}, {2, 7}, {0, 8}, {0, 9}},
         {{{0, 7}, {0, 8}, {0, 9}}, {{1, 7}, {2, 7}}}},
        {"a run before a set",
         {{3, 12}, {1, 12}, {2, 2}, {2, 3}, {2, 1}, {0, 12}},
         {{{2, 1}, {2, 2}, {2, 3}}, {{0, 12}, {1, 12}, {3, 12}}}},
        {"no spread: one group sorted",
         {{3, 2}, {0, 13}, {3, 1}, {1, 5}},
         {{{0, 13}, {1, 5}, {3, 1}, {3, 2}}}},
        {"an empty hand", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(Arranged(c.hand), c.groups)) << c.name;
}

// Any hand: each card lands in exactly one group, and the order only changes where cards lie.
TEST(HandSortTest, EveryCardOfTheHandIsInExactlyOneGroup) {
    engine::Random::InitState(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<CardValue> deck;
        for (int s = 0; s < 4; ++s)
            for (int r = 1; r <= 13; ++r)
                deck.emplace_back(s, r);
        const int n = engine::Random::Range(0, 13);
        std::vector<CardValue> hand;
        for (int i = 0; i < n; ++i) {
            int at = engine::Random::Range(0, static_cast<int>(deck.size()));
            hand.push_back(deck[static_cast<size_t>(at)]);
            deck.erase(deck.begin() + at);
        }
        std::vector<int> seen(hand.size(), 0);
        for (const std::vector<int>& group : HandSort::Arrange(hand))
            for (int i : group)
                ++seen[static_cast<size_t>(i)];
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int s) { return s == 1; })) << round;
    }
}

}  // namespace
