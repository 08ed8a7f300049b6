/*
 * Copies the stored round figures and the hint count into the page's labels, on enabling and again
 * when Show opens the page.
 */
#include "game/profile/StatisticsSheet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/settings/RoundStats.h"
#include "game/settings/UserPrefs.h"

namespace {

void Put(const engine::Ref<engine::Text>& text, int value) {
    // A label left unset is skipped, so a page may show only some of the figures.
    if (text)
        text->text = std::to_string(value);
}

}  // namespace

void StatisticsSheet::OnEnable() {
    Refresh();
}

void StatisticsSheet::Refresh() {
    const Enums::GameMode modes[2] = {Enums::GameMode::Knock, Enums::GameMode::NoKnock};
    for (int m = 0; m < 2; ++m)
        for (int players = 2; players <= 3; ++players) {
            // Mode times two, plus players less two: No Knock (m = 1) with 3 players gives 2 + 3 -
            // 2 = 3, the last row.
            const size_t row = static_cast<size_t>(m * 2 + players - 2);
            RoundStats::Table table = RoundStats::For(modes[m], players);
            Put(played[row], table.played);
            Put(won[row], table.won);
        }
    Put(tonks, RoundStats::Tonks());
    Put(autoTonks, RoundStats::AutoTonks());
    Put(knocksWon, RoundStats::KnocksWon());
    Put(knocksUndercut, RoundStats::KnocksUndercut());
    Put(streak, RoundStats::Streak());
    Put(longestStreak, RoundStats::LongestStreak());
    Put(hints, UserPrefs::HintsUsed());
}

void StatisticsSheet::Show(bool on) {
    gameObject()->SetActive(on);
    if (on)
        Refresh();
}
