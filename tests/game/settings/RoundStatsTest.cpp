// The player's statistics: counted per game mode and table size, the run of wins and the longest
// one, kept in the store across a restart, and a damaged count read as none.
#include "game/settings/RoundStats.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/HeadlessFixture.h"

using Enums::GameMode;
using Enums::GameState;

namespace {

class RoundStatsTest : public testsupport::HeadlessFixture {
  protected:
    // Fills one round's record and counts it at once. Declared and won are separate because the
    // player can win a round that someone else declared, or declare and lose by an undercut.
    static void Round(GameMode mode, int players, GameState end, bool declared, bool won,
                      bool undercut = false) {
        RoundStats::Round r;
        r.mode = mode;
        r.players = players;
        r.end = end;
        r.humanDeclared = declared;
        r.humanWon = won;
        r.undercut = undercut;
        RoundStats::Count(r);
    }
};

// The seven rounds mix modes, table sizes and endings so that each counter has rounds it must pass
// over. The run of wins goes across modes and tables: the fourth and fifth rounds extend it, the
// sixth ends it.
TEST_F(RoundStatsTest, RoundsAreCountedByModeAndTableAndTheRunOfWinsIsKept) {
    Round(GameMode::Knock, 3, GameState::Tonk, true, true);
    Round(GameMode::Knock, 3, GameState::Knock, true, true);
    Round(GameMode::Knock, 2, GameState::Knock, true, false, true);
    Round(GameMode::NoKnock, 2, GameState::AutoTonk, true, true);
    Round(GameMode::NoKnock, 2, GameState::AutoKnock, false, true);
    Round(GameMode::NoKnock, 3, GameState::Tonk, false, false);
    Round(GameMode::Knock, 3, GameState::AutoKnock, false, true);

    EXPECT_EQ(RoundStats::For(GameMode::Knock, 3).played, 3);
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 3).won, 3);
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 2).played, 1);
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 2).won, 0);
    EXPECT_EQ(RoundStats::For(GameMode::NoKnock, 2).played, 2);
    EXPECT_EQ(RoundStats::For(GameMode::NoKnock, 2).won, 2);
    EXPECT_EQ(RoundStats::For(GameMode::NoKnock, 3).played, 1);
    EXPECT_EQ(RoundStats::For(GameMode::NoKnock, 3).won, 0);
    // Two rounds end in Tonk, but the sixth was neither declared nor won by the player, so one
    // counts.
    EXPECT_EQ(RoundStats::Tonks(), 1);
    EXPECT_EQ(RoundStats::AutoTonks(), 1);
    // Only the second round is a won Knock. The AutoKnock wins of rounds five and seven are left
    // out, and the third round goes to the undercut count instead.
    EXPECT_EQ(RoundStats::KnocksWon(), 1);
    EXPECT_EQ(RoundStats::KnocksUndercut(), 1);
    // Won, won, lost, won, won, lost, won.
    EXPECT_EQ(RoundStats::Streak(), 1);
    EXPECT_EQ(RoundStats::LongestStreak(), 2);

    // A restart: the store is closed and opened again.
    engine::SettingsStore::Close();
    std::string error;
    ASSERT_TRUE(engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), &error)) << error;
    // These reads come after the reopening, so they show what the file holds.
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 3).played, 3);
    EXPECT_EQ(RoundStats::For(GameMode::NoKnock, 2).won, 2);
    EXPECT_EQ(RoundStats::LongestStreak(), 2);
    EXPECT_EQ(RoundStats::KnocksUndercut(), 1);
}

// A damaged count is taken as 0 before the next round is added: -40 becomes 1, not -39, and the
// text "lots" becomes 1 as well. A count at INT_MAX stays there, since one more would overflow the
// int.
TEST_F(RoundStatsTest, DamagedCountsReadAsNoneAndAFullCountStaysFull) {
    engine::PlayerPrefs::SetInt("StatsKnock3Played", -40);
    engine::PlayerPrefs::SetString("StatsTonks", "lots");
    engine::PlayerPrefs::SetInt("StatsKnock3Won", INT_MAX);
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 3).played, 0);
    EXPECT_EQ(RoundStats::Tonks(), 0);
    Round(GameMode::Knock, 3, GameState::Tonk, true, true);
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 3).played, 1);
    EXPECT_EQ(RoundStats::For(GameMode::Knock, 3).won, INT_MAX);
    EXPECT_EQ(RoundStats::Tonks(), 1);
}

}  // namespace
