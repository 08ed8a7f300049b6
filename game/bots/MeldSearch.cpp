/*
 * Looks for the lay that leaves the fewest points in a hand by trying every combination of melds
 * that share no card. BestLay gathers the table's spreads as targets, FindMelds lists the melds as
 * bit masks, and Walk goes through the combinations; Consider adds the hits to each and keeps the
 * best lay. A mask's bits are positions in the hand, so its order must not change during the
 * search.
 */
#include "game/bots/MeldSearch.h"

#include <algorithm>
#include <bit>

#include "game/table/MeldRules.h"

namespace {

std::vector<CardValue> Pick(const std::vector<CardValue>& cards, unsigned mask) {
    std::vector<CardValue> out;
    for (size_t i = 0; i < cards.size(); ++i)
        if (mask & (1u << i))
            out.push_back(cards[i]);
    MeldRules::Sort(out);
    return out;
}

// The spreads a hit can go on: the table's and the melds being laid, sorted, with their kind.
struct Target {
    Enums::Meld meld;
    std::vector<CardValue> cards;
};

// Moves cards out of rest and grows the targets, so the caller passes its own copies. The scan
// starts over after each hit, because a grown spread may take a card it refused before: on a run
// of 5, 6, 7 the 9 fits only once the 8 is on.
void Hits(std::vector<CardValue>& rest, std::vector<Target>& targets, std::vector<CardValue>& hits) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < rest.size() && !changed; ++i) {
            for (Target& t : targets) {
                if (!MeldRules::CanHit(t.cards, t.meld, rest[i]))
                    continue;
                hits.push_back(rest[i]);
                t.cards.push_back(rest[i]);
                MeldRules::Sort(t.cards);
                rest.erase(rest.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
}

struct Search {
    const std::vector<CardValue>& hand;
    const std::vector<unsigned>& melds;
    const std::vector<Target>& table;
    HandLay best;
    bool found = false;

    void Consider(const std::vector<unsigned>& chosen, unsigned used) {
        HandLay lay;
        std::vector<Target> targets = table;
        for (unsigned m : chosen) {
            lay.melds.push_back(Pick(hand, m));
            targets.push_back({MeldRules::Classify(lay.melds.back()), lay.melds.back()});
        }
        for (size_t i = 0; i < hand.size(); ++i)
            if (!(used & (1u << i)))
                lay.rest.push_back(hand[i]);
        Hits(lay.rest, targets, lay.hits);
        lay.restPoints = MeldRules::Points(lay.rest);
        // At equal points and cards left, fewer hits win, so cards go into melds first. The found
        // flag lets the first lay in, as best starts with 0 points.
        if (!found || lay.restPoints < best.restPoints ||
            (lay.restPoints == best.restPoints && lay.rest.size() < best.rest.size()) ||
            (lay.restPoints == best.restPoints && lay.rest.size() == best.rest.size() &&
             lay.hits.size() < best.hits.size())) {
            best = std::move(lay);
            found = true;
        }
    }

    // The outermost call first tries no meld at all, only hits. Going on from i + 1 visits each
    // combination once: for A, B and C without shared cards, none, A, AB, ABC, AC, B, BC, C.
    void Walk(size_t from, std::vector<unsigned>& chosen, unsigned used) {
        Consider(chosen, used);
        for (size_t i = from; i < melds.size(); ++i) {
            if (melds[i] & used)
                continue;
            chosen.push_back(melds[i]);
            Walk(i + 1, chosen, used | melds[i]);
            chosen.pop_back();
        }
    }
};

}  // namespace

std::vector<unsigned> FindMelds(const std::vector<CardValue>& cards) {
    std::vector<unsigned> out;
    // Cards past the 16th enter no mask, so in BestLay they can only be hit or stay.
    const size_t n = std::min<size_t>(cards.size(), 16);
    // Runs: for each card as the lowest, grow upward in its suit.
    for (size_t i = 0; i < n; ++i) {
        // Each length from 3 up is kept: 4, 5, 6, 7 of a suit give 4-6 and 4-7 from the 4, and 5-7
        // from the 5.
        unsigned mask = 1u << i;
        int next = cards[i].Rank + 1;
        int length = 1;
        bool grew = true;
        while (grew && next <= 13) {
            grew = false;
            for (size_t j = 0; j < n; ++j) {
                if (cards[j].Suit == cards[i].Suit && cards[j].Rank == next && !(mask & (1u << j))) {
                    mask |= 1u << j;
                    ++length;
                    ++next;
                    grew = true;
                    if (length >= 3)
                        out.push_back(mask);
                    break;
                }
            }
        }
    }
    // Sets: every subset of 3 or more of one rank.
    for (int rank = 1; rank <= 13; ++rank) {
        unsigned all = 0;
        for (size_t i = 0; i < n; ++i)
            if (cards[i].Rank == rank)
                all |= 1u << i;
        if (std::popcount(all) < 3)
            continue;
        // Steps down through the subsets of these bits and stops at 0. Four cards of a rank yield
        // up to five sets: four triples and the whole.
        for (unsigned sub = all; sub; sub = (sub - 1) & all)
            if (std::popcount(sub) >= 3 && MeldRules::IsSet(Pick(cards, sub)))
                out.push_back(sub);
    }
    return out;
}

HandLay BestLay(const std::vector<CardValue>& hand, const TableSpreads& table) {
    std::vector<Target> targets;
    for (const auto& seat : table)
        for (const LaidSpread& s : seat)
            targets.push_back({s.meld, s.cards});
    const std::vector<unsigned> melds = FindMelds(hand);
    Search search{hand, melds, targets, {}, false};
    std::vector<unsigned> chosen;
    search.Walk(0, chosen, 0);
    return search.best;
}

bool FitsTable(const CardValue& card, const TableSpreads& table) {
    return ChooseHit(card, table).has_value();
}
