#pragma once
#include "game/common/Enums.h"

// The player's statistics, kept in the settings store beside the other stored settings: rounds
// played and won for each game mode and table size, the rounds won by Tonk and by Auto Tonk, the
// player's knocks that won and that were undercut, and the current and the longest run of rounds
// won. Counted once at the end of every round; a stored count that is not a sensible number reads 0.
class RoundStats {
  public:
    // How one round ended, for the human.
    struct Round {
        Enums::GameMode mode = Enums::GameMode::Knock;
        int players = 3;
        Enums::GameState end = Enums::GameState::None;
        // The human declared the end (Tonk, Auto Tonk or Knock).
        bool humanDeclared = false;
        bool humanWon = false;
        // A knock beaten by a lower hand.
        bool undercut = false;
    };
    struct Table {
        int played = 0, won = 0;
    };

    // Counts the round, every figure in one store transaction.
    static void Count(const Round& round);

    static Table For(Enums::GameMode mode, int players);
    static int Tonks();
    static int AutoTonks();
    static int KnocksWon();
    static int KnocksUndercut();
    // Rounds won in a row up to the last one.
    static int Streak();
    static int LongestStreak();
};
