/*
 * Subscribes while enabled and also draws the balance once on enabling, because changes made while
 * it was disabled never reached it.
 */
#include "game/shell/CoinDisplay.h"

#include "engine/ui/Text.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/CoinFormat.h"

void CoinDisplay::OnEnable() {
    sub_ = CoinBalance::OnChanged.Subscribe([this](int coins) { Show(coins); });
    Show(CoinBalance::Coins());
}

void CoinDisplay::OnDisable() {
    sub_.reset();
}

void CoinDisplay::Show(int coins) {
    if (auto* text = GetComponent<engine::Text>())
        text->text = GetStringFromCoin(coins);
}
