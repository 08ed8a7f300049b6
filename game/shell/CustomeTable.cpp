/*
 * Turns the panel's toggles and slider into the choices a custom game starts with, held in statics
 * of Dealer, BoardManager and this class, apart from the strength, which goes to UserPrefs. Start
 * puts the stake back to the minimum, then FitTheTable must run before ShowBet, since it can lower
 * the stake that ShowBet prints. Controls are set here without notifying, so showing a choice does
 * not run its handler again.
 */
#include "game/shell/CustomeTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Statics.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Settlement.h"

namespace {
const bool kStaticsReset =
    engine::Statics::Register([] { CustomeTable::betCoins = CustomeTable::kMinimumBet; });
}  // namespace

void CustomeTable::Start() {
    betCoins = kMinimumBet;
    if (betCoinSlider) {
        betCoinSlider->minValue = static_cast<float>(kMinimumBet);
        betCoinSlider->SetValueWithoutNotify(static_cast<float>(betCoins));
    }
    FitTheTable();
    ShowBet();
    ShowChoices();
}

// A balance of 1,001 gives 1,001, while 1,000 or less gives 500,000,000; either is then cut to
// what Settlement allows for the seats.
int CustomeTable::LargestBet() {
    const int coins = CoinBalance::Coins();
    return std::min(coins > kMinimumBet ? coins : kMaximumWithoutCoins,
                    Settlement::MaxStake(Dealer::noOfPlayer));
}

void CustomeTable::FitTheTable() {
    largestBet_ = LargestBet();
    if (betCoinSlider)
        betCoinSlider->maxValue = static_cast<float>(largestBet_);
    if (betCoins > largestBet_) {
        betCoins = largestBet_;
        if (betCoinSlider)
            betCoinSlider->SetValueWithoutNotify(static_cast<float>(betCoins));
    }
}

void CustomeTable::OnEnable() {
    ShowChoices();
}

void CustomeTable::ShowChoices() {
    if (TwoPlayerToggle)
        TwoPlayerToggle->SetIsOnWithoutNotify(Dealer::noOfPlayer == 2);
    // Tested as not 2 rather than as 3, so an unexpected count still lights one of the pair.
    if (ThreePlayerToggle)
        ThreePlayerToggle->SetIsOnWithoutNotify(Dealer::noOfPlayer != 2);
    if (KnockToggle)
        KnockToggle->SetIsOnWithoutNotify(BoardManager::mode == Enums::GameMode::Knock);
    if (NoKnockToggle)
        NoKnockToggle->SetIsOnWithoutNotify(BoardManager::mode == Enums::GameMode::NoKnock);
    const bool expert = UserPrefs::OpponentStrength() == 1;
    if (NormalToggle)
        NormalToggle->SetIsOnWithoutNotify(!expert);
    if (ExpertToggle)
        ExpertToggle->SetIsOnWithoutNotify(expert);
}

void CustomeTable::OnToggleStrength(int i) {
    UserPrefs::OpponentStrength(i == 1 ? 1 : 0);
}

void CustomeTable::OnToggleGameMode(int i) {
    if (i == 1)
        BoardManager::mode = Enums::GameMode::Knock;
    else if (i == 2)
        BoardManager::mode = Enums::GameMode::NoKnock;
}

void CustomeTable::OnTogglePlayer(int i) {
    // Written first because LargestBet reads it.
    Dealer::noOfPlayer = i;
    // More seats make a larger pot of the same stake: the largest stake follows.
    FitTheTable();
    ShowBet();
}

void CustomeTable::OnCoinSliderChange() {
    if (!betCoinSlider)
        return;
    // The float holds whole numbers exactly up to 16,777,216; past that the nearest float is kept,
    // which can lie past the largest stake: the stake is kept within the slider's ends as ints.
    float whole = std::trunc(betCoinSlider->value());
    betCoinSlider->SetValueWithoutNotify(whole);
    // With a largest stake of 500,000,020 the slider's float top is 500,000,032; comparing as
    // double, which holds every int exactly, brings it back to 500,000,020. The inner max keeps
    // the upper end from falling below the lower, which std::clamp requires.
    betCoins = static_cast<int>(std::clamp<double>(whole, kMinimumBet, std::max(largestBet_, kMinimumBet)));
    ShowBet();
}

void CustomeTable::ShowBet() {
    if (betCoinText)
        betCoinText->text = LocalizationManager::LookupOrEnglish(kBetCoinsKey) + std::to_string(betCoins);
}
