/*
 * Turns one finished round into raised counters in the settings store and reads them back as
 * statistics. Count does all the writing, in one transaction, building table keys from mode and
 * seats and using fixed keys for the other totals. The getters go through the same Read, so a
 * damaged negative count looks the same to the writer and to the screens. Nothing is cached here.
 */
#include "game/settings/RoundStats.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/store/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kTonks = "StatsTonks";
constexpr const char* kAutoTonks = "StatsAutoTonks";
constexpr const char* kKnocksWon = "StatsKnocksWon";
constexpr const char* kKnocksUndercut = "StatsKnocksUndercut";
constexpr const char* kStreak = "StatsStreak";
constexpr const char* kLongestStreak = "StatsLongestStreak";

// "StatsKnock3Played": the mode's name and the number of seats.
std::string TableKey(Enums::GameMode mode, int players, const char* what) {
    // Any mode other than NoKnock is counted under "Knock". These pieces form the stored key, so
    // changing one leaves the counts already saved under the old name unread.
    return std::string("Stats") + (mode == Enums::GameMode::NoKnock ? "NoKnock" : "Knock") +
           std::to_string(players) + what;
}

// A count: never below 0 (a damaged value reads 0).
int Read(const std::string& key) {
    return std::max(0, PlayerPrefs::GetInt(key));
}

// One more, stopping at the largest count rather than wrapping.
void Bump(const std::string& key) {
    // Starting from Read repairs a damaged count: a stored -7 reads 0 and is written back as 1.
    int v = Read(key);
    PlayerPrefs::SetInt(key, v == INT_MAX ? v : v + 1);
}

}  // namespace

void RoundStats::Count(const Round& r) {
    PlayerPrefs::WriteTogether([&r] {
        Bump(TableKey(r.mode, r.players, "Played"));
        if (r.humanWon)
            Bump(TableKey(r.mode, r.players, "Won"));
        if (r.humanWon && r.end == Enums::GameState::Tonk)
            Bump(kTonks);
        if (r.humanWon && r.end == Enums::GameState::AutoTonk)
            Bump(kAutoTonks);
        // Here undercut alone picks the counter; humanWon is not consulted.
        if (r.humanDeclared && r.end == Enums::GameState::Knock)
            Bump(r.undercut ? kKnocksUndercut : kKnocksWon);
        if (r.humanWon) {
            // The streak is raised before the longest is compared, because the comparison reads
            // the streak back: 4 and 4 become 5 and 5. A lost round clears only the streak.
            Bump(kStreak);
            PlayerPrefs::SetInt(kLongestStreak, std::max(Read(kLongestStreak), Read(kStreak)));
        } else {
            PlayerPrefs::SetInt(kStreak, 0);
        }
    });
}

RoundStats::Table RoundStats::For(Enums::GameMode mode, int players) {
    return {Read(TableKey(mode, players, "Played")), Read(TableKey(mode, players, "Won"))};
}

int RoundStats::Tonks() {
    return Read(kTonks);
}
int RoundStats::AutoTonks() {
    return Read(kAutoTonks);
}
int RoundStats::KnocksWon() {
    return Read(kKnocksWon);
}
int RoundStats::KnocksUndercut() {
    return Read(kKnocksUndercut);
}
int RoundStats::Streak() {
    return Read(kStreak);
}
int RoundStats::LongestStreak() {
    return Read(kLongestStreak);
}
