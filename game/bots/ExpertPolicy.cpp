/*
 * Weighs a seat's turn by two separate measures. The draw and the throw go through BestChoice,
 * which lays the hand down with BestLay and rates each possible throw with Score, where lower is
 * better. The knock goes through WinChance, which deals random hands to the other seats and counts
 * how often the given points win. Both rely on Unseen for the cards the view does not account for.
 * No call changes the policy, whose one field is the seed.
 */
#include "game/bots/ExpertPolicy.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/table/MeldRules.h"

namespace {

// Score of a hand that empties. Ordinary scores of such small hands stay far above it, so
// ChooseDraw can tell a Tonk by comparing with it.
constexpr double kTonkScore = -1000;
// The no-knock race: how many draws ahead a near-meld is counted, the weight of the points, and
// what a meld is worth beyond its points (a step towards a Tonk).
constexpr double kRaceHorizon = 4, kRacePointsWeight = 0.5, kRaceMeldBonus = 5;
// Samples of the other seats' hands for a win chance.
constexpr int kSamples = 256;

// splitmix64: small, fast and the same everywhere.
struct Mix {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
};

// Maps suits 1 to 4 and ranks 1 to 13 onto 0 to 51: suit 2, rank 5 gives 13 + 4 = 17. The 52 flags
// are indexed by it unchecked, so the card must be in range.
int Index(const CardValue& v) {
    return (v.Suit - 1) * 13 + (v.Rank - 1);
}
bool Valid(const CardValue& v) {
    return v.Suit >= 1 && v.Suit <= 4 && v.Rank >= 1 && v.Rank <= 13;
}

bool HasMeld(const std::vector<CardValue>& cards) {
    return !FindMelds(cards).empty();
}

// Turns each other seat has had, about: the draws made so far shared over the seats.
double TurnsPlayed(const TableView& view) {
    // With 2 seats and 35 cards in the stock, 52 - 10 - 35 - 1 = 6 draws, so 3 turns each. Draws
    // from the discard pile leave the stock unchanged and are not counted.
    const int dealt = 5 * view.players;
    const int drawn = std::max(0, 52 - dealt - view.stockCount - 1);
    return static_cast<double>(drawn) / std::max(1, view.players);
}

// How much the hand may still fall over the draws likely left: each pair or near-run counts its
// points by the chance of drawing one of its outs.
double Potential(const std::vector<CardValue>& kept, const std::vector<bool>& live, double unseenCount,
                 double horizon, double meldBonus) {
    if (unseenCount <= 0)
        return 0;
    double total = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        for (size_t j = i + 1; j < kept.size(); ++j) {
            const CardValue& a = kept[i];
            const CardValue& b = kept[j];
            int outs = 0;
            if (a.Rank == b.Rank) {
                for (int s = 1; s <= 4; ++s)
                    if (s != a.Suit && s != b.Suit && live[static_cast<size_t>(Index({s, a.Rank}))])
                        ++outs;
            } else if (a.Suit == b.Suit) {
                const int lo = std::min(a.Rank, b.Rank), hi = std::max(a.Rank, b.Rank);
                // The range check comes before the lookup, and no run wraps around: 12 and 13
                // together have only the 11 as an out.
                auto liveRank = [&](int r) {
                    return r >= 1 && r <= 13 && live[static_cast<size_t>(Index({a.Suit, r}))] ? 1 : 0;
                };
                if (hi - lo == 1)
                    outs = liveRank(lo - 1) + liveRank(hi + 1);
                else if (hi - lo == 2)
                    outs = liveRank(lo + 1);
            }
            if (outs > 0) {
                // Horizon 3, 2 outs and 40 unseen cards give 3 * 2 / 40 = 0.15; a pair of 8s
                // without a bonus then adds 0.15 * 16 = 2.4. The cap matters when few cards are
                // unseen.
                const double p = std::min(1.0, horizon * outs / unseenCount);
                total += p * (a.Rank + b.Rank + meldBonus);
            }
        }
    }
    return total;
}

}  // namespace

// WinChance moves in steps of 1/256, so the bar is 159 winning samples at a table of two and 141
// with three seats or more.
double ExpertPolicy::KnockThreshold(int players) {
    return players >= 3 ? 0.55 : 0.62;
}

// Folds the values in one at a time, so the order of the cards matters too. The same seed, salt,
// seat, stock, hand and discards give the same generator seed again.
uint64_t ExpertPolicy::SeedFor(const TableView& view, int salt) const {
    uint64_t h = seed_ * 0x100000001B3ull + static_cast<uint64_t>(salt);
    auto mix = [&h](int v) { h = (h ^ static_cast<uint64_t>(v + 1)) * 0x100000001B3ull; };
    mix(view.playerId);
    mix(view.stockCount);
    for (const CardValue& v : view.hand)
        mix(Index(v));
    for (const CardValue& v : view.discards)
        mix(Index(v));
    return h;
}

std::vector<CardValue> ExpertPolicy::Unseen(const TableView& view) {
    std::array<bool, 52> seen{};
    // A card out of range is passed over, since its index would fall outside the 52 flags.
    auto mark = [&seen](const CardValue& v) {
        if (Valid(v))
            seen[static_cast<size_t>(Index(v))] = true;
    };
    for (const CardValue& v : view.hand)
        mark(v);
    for (const CardValue& v : view.discards)
        mark(v);
    for (const auto& seat : view.spreads)
        for (const LaidSpread& s : seat)
            for (const CardValue& v : s.cards)
                mark(v);
    for (const TableView::Other& o : view.others)
        for (const CardValue& v : o.taken)
            mark(v);
    std::vector<CardValue> out;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (!seen[static_cast<size_t>(Index({suit, rank}))])
                out.emplace_back(suit, rank);
    return out;
}

double ExpertPolicy::WinChance(const TableView& view, int points) const {
    if (view.others.empty())
        return 1;
    const std::vector<CardValue> unseen = Unseen(view);
    // High cards are what every seat throws first: the longer the round, the fewer a hand keeps.
    const double turns = TurnsPlayed(view);
    // Each turn takes a fifth off the weight of ranks 10 to 13: after 3 turns it is 0.4, and from
    // 4 turns on it stays at 0.2, so such cards never vanish from the samples.
    const double highWeight = std::max(0.2, 1.0 - 0.2 * turns);
    std::vector<double> weight(unseen.size());
    for (size_t i = 0; i < unseen.size(); ++i)
        weight[i] = unseen[i].Rank >= 10 ? highWeight : 1.0;

    Mix rng{SeedFor(view, 1)};
    int wins = 0;
    std::vector<char> used(unseen.size());
    for (int n = 0; n < kSamples; ++n) {
        // The flags are shared by the whole table within a sample, so no two seats are dealt the
        // same unseen card.
        std::fill(used.begin(), used.end(), 0);
        bool won = true;
        for (const TableView::Other& o : view.others) {
            std::vector<CardValue> hand;
            for (int attempt = 0; attempt < 3; ++attempt) {
                hand = o.taken;
                std::vector<size_t> picked;
                const int need = std::max(0, o.cardCount - static_cast<int>(o.taken.size()));
                for (int k = 0; k < need; ++k) {
                    double total = 0;
                    for (size_t i = 0; i < unseen.size(); ++i)
                        if (!used[i])
                            total += weight[i];
                    if (total <= 0)
                        break;
                    // Weighted pick: each unused card takes its weight off x until x drops below
                    // 0. With weights 1, 0.4 and 1 and x = 1.2, the second card is chosen. Since
                    // chosen is set before the test, the last unused card is taken if rounding
                    // leaves x at 0 or more.
                    double x = rng.Unit() * total;
                    size_t chosen = unseen.size();
                    for (size_t i = 0; i < unseen.size(); ++i) {
                        if (used[i])
                            continue;
                        chosen = i;
                        x -= weight[i];
                        if (x < 0)
                            break;
                    }
                    if (chosen == unseen.size())
                        break;
                    used[chosen] = 1;
                    picked.push_back(chosen);
                    hand.push_back(unseen[chosen]);
                }
                // A seat spreads a meld the moment it has one: such a hand is not what it holds.
                if (!HasMeld(hand) || attempt == 2)
                    break;
                // A rejected hand gives its drawn cards back before the next attempt. The third
                // attempt has already left the loop and stands even with a meld.
                for (size_t i : picked)
                    used[i] = 0;
            }
            const int theirs = MeldRules::Points(hand);
            if (theirs < points || (theirs == points && o.playerId < view.playerId)) {
                won = false;
                break;
            }
        }
        if (won)
            ++wins;
    }
    return static_cast<double>(wins) / kSamples;
}

bool ExpertPolicy::KnockBeforeDraw(const TableView& view) const {
    if (view.mode != Enums::GameMode::Knock || !view.mayKnock)
        return false;
    return WinChance(view, MeldRules::Points(view.hand)) >= KnockThreshold(view.players);
}

double ExpertPolicy::Score(const TableView& view, const std::vector<CardValue>& kept, const CardValue& thrown,
                           const std::vector<CardValue>& unseen) const {
    std::vector<bool> live(52, false);
    for (const CardValue& v : unseen)
        live[static_cast<size_t>(Index(v))] = true;
    // Without the knock a round is a race to empty the hand: what may still meld counts for more
    // than the points, which only matter if the stock runs out.
    const bool race = view.mode == Enums::GameMode::NoKnock;
    // Stock draws left per seat: 20 cards at 2 seats give 10, cut to 3 (4 in the race). An empty
    // stock gives 0, so pairs and near-runs then count nothing.
    const double draws = view.stockCount / static_cast<double>(std::max(1, view.players));
    const double horizon = std::clamp(draws, 0.0, race ? kRaceHorizon : 3.0);
    const double pointsWeight = race ? kRacePointsWeight : 1.0;
    // Potential lowers the score; the additions that follow are penalties. Throwing an 8 while
    // another seat is known to hold the 9 of its suit adds 4.
    double score =
        pointsWeight * MeldRules::Points(kept) -
        Potential(kept, live, static_cast<double>(unseen.size()), horizon, race ? kRaceMeldBonus : 0);
    // A card another seat is known to be collecting around is worth more to it than to the pile.
    for (const TableView::Other& o : view.others)
        for (const CardValue& t : o.taken)
            if (t.Rank == thrown.Rank || (t.Suit == thrown.Suit && std::abs(t.Rank - thrown.Rank) <= 2))
                score += 0.5 * thrown.Rank;
    // Fewer cards are nearer a Tonk.
    score += 0.5 * static_cast<double>(kept.size());
    return score;
}

ExpertPolicy::Choice ExpertPolicy::BestChoice(const TableView& view, const std::vector<CardValue>& hand,
                                              const std::vector<CardValue>& unseen) const {
    Choice best;
    // The lay is settled first, without regard to the score, which only decides the throw.
    best.lay = BestLay(hand, view.spreads);
    const std::vector<CardValue>& rest = best.lay.rest;
    if (rest.size() <= 1) {
        if (!rest.empty())
            best.discard = rest.front();
        best.score = kTonkScore;
        return best;
    }
    bool first = true;
    for (size_t i = 0; i < rest.size(); ++i) {
        std::vector<CardValue> kept = rest;
        kept.erase(kept.begin() + static_cast<long>(i));
        const double s = Score(view, kept, rest[i], unseen);
        // Strictly lower, so of equal throws the first in hand order stays.
        if (first || s < best.score) {
            best.score = s;
            best.discard = rest[i];
            first = false;
        }
    }
    return best;
}

// Each early return leaves the default, a draw from the stock; top is filled whenever the pile has
// a card.
ExpertPolicy::Draw ExpertPolicy::ChooseDraw(const TableView& view) const {
    Draw d;
    if (!view.discards.empty())
        d.top = view.discards.back();
    if (!d.top || !view.mayTakeDiscard)
        return d;
    const std::vector<CardValue> unseen = Unseen(view);
    std::vector<CardValue> withTop = view.hand;
    withTop.push_back(*d.top);
    const Choice take = BestChoice(view, withTop, unseen);
    // Throwing back the card just taken gains nothing.
    if (take.discard && take.discard->equals(*d.top) && take.score > kTonkScore)
        return d;
    double stock = 0;
    // Every unseen card counts as equally likely. A Tonk weighs heavily in this mean: one such
    // card among 40 pulls it down by about 25.
    for (const CardValue& u : unseen) {
        std::vector<CardValue> hand = view.hand;
        hand.push_back(u);
        stock += BestChoice(view, hand, unseen).score;
    }
    stock /= std::max<size_t>(1, unseen.size());
    // The discard must beat the mean by more than half a point: with a mean of 12, a score of 11.5
    // still draws from the stock.
    if (take.score >= stock - 0.5)
        return d;
    d.takeDiscard = true;
    d.why = Why::TakeLow;
    for (const auto& meld : take.lay.melds)
        for (const CardValue& v : meld)
            if (v.equals(*d.top))
                d.why = MeldRules::IsPureRun(meld) ? Why::TakeForRun : Why::TakeForSet;
    if (d.why == Why::TakeLow)
        for (const CardValue& v : take.lay.hits)
            if (v.equals(*d.top))
                d.why = Why::TakeForHit;
    return d;
}

ExpertPolicy::Play ExpertPolicy::ChoosePlay(const TableView& view, bool knockThrows) const {
    Play p;
    const std::vector<CardValue> unseen = Unseen(view);
    Choice c = BestChoice(view, view.hand, unseen);
    p.lay = c.lay;
    // Filled in even when a knock is chosen below; the knock flag says which of the two applies.
    p.discard = c.discard;
    const std::vector<CardValue>& rest = p.lay.rest;
    if (rest.size() <= 1) {
        p.tonk = true;
        p.why = !p.lay.melds.empty()
                    ? (MeldRules::IsPureRun(p.lay.melds.front()) ? Why::SpreadRun : Why::SpreadSet)
                : !p.lay.hits.empty() ? Why::Hit
                                      : Why::ThrowForTonk;
        return p;
    }
    if (view.mode == Enums::GameMode::Knock && view.mayKnock) {
        int points = MeldRules::Points(rest);
        // A knock that throws is judged without its highest card, whose rank comes off the points
        // first.
        if (knockThrows) {
            int highest = 0;
            for (const CardValue& v : rest)
                highest = std::max(highest, v.Rank);
            points -= highest;
        }
        if (WinChance(view, points) >= KnockThreshold(view.players)) {
            p.knock = true;
            p.knockPoints = points;
        }
    }
    // A lay outranks the knock that may follow it as the reason, and of several melds the first
    // one names it.
    if (!p.lay.melds.empty())
        p.why = MeldRules::IsPureRun(p.lay.melds.front()) ? Why::SpreadRun : Why::SpreadSet;
    else if (!p.lay.hits.empty())
        p.why = Why::Hit;
    else if (p.knock)
        p.why = Why::KnockLowest;
    else {
        int highest = 0;
        for (const CardValue& v : rest)
            highest = std::max(highest, v.Rank);
        p.why = p.discard && p.discard->Rank == highest ? Why::ThrowHighest : Why::ThrowKeepPair;
    }
    return p;
}
