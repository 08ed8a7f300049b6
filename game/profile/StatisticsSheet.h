#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The statistics page of the profile panel: rounds played and won for each game mode and table
// size, the Tonks, Auto Tonks, knocks won and undercut, and the current and longest runs of wins,
// as the store holds them (RoundStats). The figures are read afresh each time the page opens.
class StatisticsSheet : public engine::Component {
  public:
    // Played and won, in the order Knock with 2 and 3 players, No Knock with 2 and 3 players.
    std::array<engine::Ref<engine::Text>, 4> played, won;
    engine::Ref<engine::Text> tonks, autoTonks, knocksWon, knocksUndercut, streak, longestStreak;
    // Hints asked for at the table.
    engine::Ref<engine::Text> hints;

    // Writes every figure from the store.
    void Refresh();
    // Opens (and refreshes) or closes the page.
    void Show(bool on);

  protected:
    void OnEnable() override;
};
