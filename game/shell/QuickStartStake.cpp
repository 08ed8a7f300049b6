/*
 * Builds and shows the stake line of a quick start. Enabling the component subscribes to balance
 * and font changes and writes the line once; each later event rebuilds it whole from the string
 * table, until disabling drops both subscriptions.
 */
#include "game/shell/QuickStartStake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/CoinFormat.h"
#include "game/shell/MenuBehavior.h"

std::string QuickStartStake::Line() {
    std::string line = LocalizationManager::Lookup(kKey);
    const std::string coins = GetStringFromCoin(MenuBehavior::chooseBootValue());
    const std::string mark = "{coins}";
    // Only the first mark is replaced: "Boot {coins}" with "$ 1 K" gives "Boot $ 1 K". A row
    // without the mark is shown as it stands.
    if (const size_t at = line.find(mark); at != std::string::npos)
        line.replace(at, mark.size(), coins);
    return line;
}

void QuickStartStake::Refresh() {
    if (auto* text = gameObject()->GetComponent<engine::Text>())
        text->text = Line();
}

void QuickStartStake::OnEnable() {
    engine::Ref<QuickStartStake> self(this);
    coins_ = CoinBalance::OnChanged.Subscribe([self](int) {
        if (self)
            self->Refresh();
    });
    language_ = LocalizationManager::OnChangeFonts.Subscribe([self] {
        if (self)
            self->Refresh();
    });
    Refresh();
}

void QuickStartStake::OnDisable() {
    coins_.reset();
    language_.reset();
}
