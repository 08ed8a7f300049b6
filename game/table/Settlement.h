#pragma once
#include <cstdint>
#include <vector>

#include "game/common/Enums.h"

// The money rules at the end of a round, over plain values: who wins, what each score-board row
// shows, and how the human's stored balance moves. The human's stake was taken at the deal; the bots
// keep no balance. The score board applies the result to its rows and the settings store; the
// simulator and the tests use it directly. Every sum is made in 64 bits, so no stake can wrap one;
// the coin owner saturates the balance it pays into.
class Settlement {
  public:
    // What one settled round gives.
    struct Result {
        // Player id of the winner; 0 when the seat count has no winner rule.
        int winnerId = 0;
        // The coin result shown on each row, index i being player id i + 1.
        std::vector<int64_t> rowCoins;
        // Change of the human's balance (negative when an undercut human knocker pays a second stake).
        int64_t balanceChange = 0;
        // The human won: GamesWon rises by one and the celebration plays; otherwise the losing sound.
        bool humanWon = false;
        // The knock was beaten by a seat with fewer points (or the knocker lost a tie).
        bool undercut = false;
        // The ring shown on the winner's row in addition to the declaring seat's ring.
        bool showWinnerRing = false;
        // The declaring seat's ring is taken off (a Knock: the ring moves to the winner).
        bool hideKnockerRing = false;
    };

    // The winner over the seats' points (index i = player id i + 1; the human is the last seat).
    // Two seats: the human only with strictly fewer points than the bot. Three seats: the fewest
    // points, the lowest id on a tie. Any other count: 0.
    static int GetWinnerId(const std::vector<int>& points);

    // Settles a round that ended in state (anything but Tonk, AutoTonk or AutoKnock counts as a
    // Knock) declared by knockPlayerId, with the stake bet. The human is player id points.size().
    static Result Settle(Enums::GameState state, int knockPlayerId, const std::vector<int>& points,
                         int64_t bet);

    // The rows: winner gets wcoins, every other row -lcoins.
    static std::vector<int64_t> RowCoins(int seats, int winner, int64_t wcoins, int64_t lcoins);

    // The largest stake of a table of `seats` (at least 1): the most a settlement moves, the pot and
    // one stake more (an Auto Tonk, an undercut), still fits the balance's range.
    static int MaxStake(int seats);
};
