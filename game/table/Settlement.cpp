#include "game/table/Settlement.h"

#include <algorithm>
#include <climits>
#include <cstddef>

int Settlement::GetWinnerId(const std::vector<int>& points) {
    const int n = static_cast<int>(points.size());
    if (n == 2)
        return points[1] < points[0] ? 2 : 1;
    if (n == 3) {
        // Only strictly fewer points replace the leader, so {7, 4, 4} gives 2.
        int winner = 1;
        for (int id = 2; id <= n; ++id) {
            if (points[id - 1] < points[winner - 1])
                winner = id;
        }
        return winner;
    }
    return 0;
}

int Settlement::MaxStake(int seats) {
    return INT_MAX / (std::max(seats, 1) + 1);
}

std::vector<int64_t> Settlement::RowCoins(int seats, int winner, int64_t wcoins, int64_t lcoins) {
    std::vector<int64_t> rows(static_cast<std::size_t>(seats > 0 ? seats : 0), -lcoins);
    if (winner >= 1 && winner <= seats)
        rows[static_cast<std::size_t>(winner - 1)] = wcoins;
    return rows;
}

Settlement::Result Settlement::Settle(Enums::GameState state, int knockPlayerId,
                                      const std::vector<int>& points, int64_t bet) {
    // Kept within what a stored stake can be, so that the sums below cannot leave 64 bits.
    bet = std::clamp<int64_t>(bet, 0, INT_MAX);
    const int n = static_cast<int>(points.size());
    const int human = n;
    Result r;
    switch (state) {
        case Enums::GameState::Tonk:
        case Enums::GameState::AutoTonk:
        case Enums::GameState::AutoKnock: {
            r.winnerId = state == Enums::GameState::AutoKnock ? GetWinnerId(points) : knockPlayerId;
            r.rowCoins = RowCoins(n, r.winnerId, bet, bet);
            r.showWinnerRing = state == Enums::GameState::AutoKnock;
            r.humanWon = r.winnerId == human && human > 0;
            // The pot holds every seat's stake; an Auto Tonk pays one stake on top.
            const int64_t pays = state == Enums::GameState::AutoTonk ? bet * (n + 1) : bet * n;
            if (r.humanWon)
                r.balanceChange = pays;
            break;
        }
        default: {
            // A Knock: the knocker wins with the fewest points, else is undercut.
            const int k = knockPlayerId;
            r.winnerId = GetWinnerId(points);
            r.hideKnockerRing = true;
            r.showWinnerRing = true;
            if (r.winnerId == k) {
                r.rowCoins = RowCoins(n, k, bet, bet);
                r.humanWon = k == human && human > 0;
                if (r.humanWon)
                    r.balanceChange = bet * n;
            } else {
                // The undercut knocker pays a second stake, which goes to the winner with the pot.
                r.undercut = true;
                r.rowCoins = RowCoins(n, r.winnerId, bet * (n + 1), 2 * bet);
                if (k == human) {
                    r.balanceChange = -bet;
                } else if (r.winnerId == human && human > 0) {
                    r.humanWon = true;
                    r.balanceChange = bet * (n + 1);
                }
            }
            break;
        }
    }
    return r;
}
