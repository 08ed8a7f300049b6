#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/bots/MeldSearch.h"
#include "game/bots/TableView.h"

// The expert player's decisions for a whole turn, from what its seat sees (TableView) and nothing
// else: whether to knock before drawing, which pile to draw from, which melds to spread and cards
// to hit, whether to knock after drawing, and which card to throw. It plans over values only; the
// bot's seat and the hint carry the plan out or show it.
//
// The draw compares the best hand the discard pile's top makes with the mean over every card not
// seen of the best hand a stock card makes. A hand after its discard is scored by its points less
// what its pairs and near-runs are worth (their outs among the unseen cards, over the draws likely
// left). The knock is taken when sampling the other seats' hands from the unseen cards (their known
// cards kept, hands that would hold a meld re-drawn, high cards thinned as the round goes on) says
// the seat's points are lowest often enough. Sampling uses a generator seeded from the seed and the
// visible table, so a decision depends on nothing else.
class ExpertPolicy {
  public:
    // Why a choice was made; the hint words it for the player.
    enum class Why {
        None,
        KnockLowest,    // knock: the points are likely lowest
        TakeForRun,     // take the discard: it makes a run
        TakeForSet,     // take the discard: it makes a set
        TakeForHit,     // take the discard: it fits a spread
        TakeLow,        // take the discard: it is low and lowers the hand
        DrawStock,      // the discard's top helps nothing
        SpreadRun,      // spread these cards: a run
        SpreadSet,      // spread these cards: a set
        Hit,            // lay this card on a spread
        ThrowForTonk,   // throw the last card: the hand empties
        ThrowHighest,   // throw the highest card that serves nothing
        ThrowKeepPair,  // throw this card, keeping the cards that may still meld
    };

    struct Draw {
        bool takeDiscard = false;
        Why why = Why::DrawStock;
        // The discard pile's top, when there is one.
        std::optional<CardValue> top;
    };

    struct Play {
        HandLay lay;
        // Knock instead of discarding (after the lay). knockThrows: the knock itself throws the
        // highest card left (a bot's knock); otherwise the hand is kept whole (the human's).
        bool knock = false;
        // The hand empties: by the lay alone, or by the one card left being thrown.
        bool tonk = false;
        std::optional<CardValue> discard;
        Why why = Why::None;
        // The points the knock is made with.
        int knockPoints = 0;
    };

    explicit ExpertPolicy(uint64_t seed = 1) : seed_(seed) {}

    // Whether to knock at the start of the turn, before drawing.
    bool KnockBeforeDraw(const TableView& view) const;
    Draw ChooseDraw(const TableView& view) const;
    // After the draw: view.hand holds the drawn card.
    Play ChoosePlay(const TableView& view, bool knockThrows) const;

    // The chance that a hand of these points is lowest at the table now (ties as the score board
    // breaks them: the lower player id wins).
    double WinChance(const TableView& view, int points) const;
    // The cards this seat has not seen: not in its hand, the discard pile, a spread, or known to be
    // in another seat's hand.
    static std::vector<CardValue> Unseen(const TableView& view);

    // The win chance at which a knock is taken, for a table of this many seats.
    static double KnockThreshold(int players);

  private:
    // The best lay and discard of a hand after its draw, and its score (lower is better).
    struct Choice {
        HandLay lay;
        std::optional<CardValue> discard;
        double score = 0;
    };
    Choice BestChoice(const TableView& view, const std::vector<CardValue>& hand,
                      const std::vector<CardValue>& unseen) const;
    // The score of the cards kept after throwing d.
    double Score(const TableView& view, const std::vector<CardValue>& kept, const CardValue& thrown,
                 const std::vector<CardValue>& unseen) const;
    // The generator's seed for a decision on this view.
    uint64_t SeedFor(const TableView& view, int salt) const;

    uint64_t seed_;
};
