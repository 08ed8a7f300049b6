/*
 * Connects the panel's toggles and slider to the choices a custom table starts with. The player
 * count and mode live in Dealer and BoardManager, and the toggles are redrawn from them on each
 * enable, while the bet lives in betCoins and returns to the minimum at Start. Widgets are set
 * without notification, so showing a value does not count as the player choosing it.
 */
#include "game/shell/CustomeTable.h"

#include <cmath>
#include <string>

#include "engine/core/Statics.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/CoinBalance.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"

namespace {
const bool kStaticsReset =
    engine::Statics::Register([] { CustomeTable::betCoins = CustomeTable::kMinimumBet; });
}  // namespace

void CustomeTable::Start() {
    betCoins = kMinimumBet;
    if (betCoinSlider) {
        int coins = CoinBalance::Coins();
        betCoinSlider->minValue = static_cast<float>(kMinimumBet);
        // A balance of 1,001 gives a top of 1,001, but exactly 1,000 already gives 500,000,000,
        // since the test is strictly greater.
        betCoinSlider->maxValue = static_cast<float>(coins > kMinimumBet ? coins : kMaximumWithoutCoins);
        betCoinSlider->SetValueWithoutNotify(static_cast<float>(betCoins));
    }
    ShowBet();
    ShowChoices();
}

void CustomeTable::OnEnable() {
    ShowChoices();
}

void CustomeTable::ShowChoices() {
    if (TwoPlayerToggle)
        TwoPlayerToggle->SetIsOnWithoutNotify(Dealer::noOfPlayer == 2);
    // Tests for "not 2" rather than 3, so one of the two toggles is lit whatever the count holds.
    if (ThreePlayerToggle)
        ThreePlayerToggle->SetIsOnWithoutNotify(Dealer::noOfPlayer != 2);
    if (KnockToggle)
        KnockToggle->SetIsOnWithoutNotify(BoardManager::mode == Enums::GameMode::Knock);
    if (NoKnockToggle)
        NoKnockToggle->SetIsOnWithoutNotify(BoardManager::mode == Enums::GameMode::NoKnock);
}

void CustomeTable::OnToggleGameMode(int i) {
    if (i == 1)
        BoardManager::mode = Enums::GameMode::Knock;
    else if (i == 2)
        BoardManager::mode = Enums::GameMode::NoKnock;
}

void CustomeTable::OnTogglePlayer(int i) {
    Dealer::noOfPlayer = i;
}

void CustomeTable::OnCoinSliderChange() {
    if (!betCoinSlider)
        return;
    // The float holds whole numbers exactly up to 16,777,216; past that the nearest float is kept.
    float whole = std::trunc(betCoinSlider->value());
    // The truncated value goes back to the slider so that handle and text agree: 1234.7 becomes
    // 1234. Notifying here would call this handler again.
    betCoinSlider->SetValueWithoutNotify(whole);
    betCoins = static_cast<int>(whole);
    ShowBet();
}

void CustomeTable::ShowBet() {
    if (betCoinText)
        betCoinText->text = LocalizationManager::LookupOrEnglish(kBetCoinsKey) + std::to_string(betCoins);
}
