#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The custom-table panel of the main menu: the number of players, the mode and the opponents'
// strength on toggles, the boot
// value on a slider from 1,000 up to the balance (or up to 500,000,000 while the balance is at most
// 1,000, so the notice explains why the table cannot start), and never past the largest stake of
// the chosen seats (Settlement::MaxStake). The toggles write the shared choices at once; the
// slider's value is kept in the static betCoins for the custom start.
class CustomeTable : public engine::Component {
  public:
    static constexpr int kMinimumBet = 1000;
    static constexpr int kMaximumWithoutCoins = 500000000;
    static constexpr const char* kBetCoinsKey = "bet_coins";

    // The slider's boot value.
    static inline int betCoins = kMinimumBet;

    engine::Ref<engine::Text> betCoinText;
    engine::Ref<engine::Toggle> TwoPlayerToggle;
    engine::Ref<engine::Toggle> ThreePlayerToggle;
    // The mode toggles: Knock and NoKnock.
    engine::Ref<engine::Toggle> KnockToggle;
    engine::Ref<engine::Toggle> NoKnockToggle;
    // The opponents' strength toggles: Normal and Expert (the stored setting, shared with the
    // settings panel).
    engine::Ref<engine::Toggle> NormalToggle;
    engine::Ref<engine::Toggle> ExpertToggle;
    engine::Ref<engine::Slider> betCoinSlider;

    // 1 Knock, 2 NoKnock; other values change nothing.
    void OnToggleGameMode(int i);
    // The number of players (2 or 3).
    void OnTogglePlayer(int i);
    // 0 Normal, 1 Expert: stored at once.
    void OnToggleStrength(int i);
    // Takes the slider's whole value as the boot value and shows it.
    void OnCoinSliderChange();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    // The slider's top for the balance and the chosen seats.
    static int LargestBet();
    // Puts the slider's top at LargestBet and lowers the stake to it when past it.
    void FitTheTable();
    void ShowBet();
    // Puts the toggles on the present choices without raising their events.
    void ShowChoices();

    int largestBet_ = kMaximumWithoutCoins;
};
