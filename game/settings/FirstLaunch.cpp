#include "game/settings/FirstLaunch.h"

#include "engine/store/PlayerPrefs.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"

bool FirstLaunch::Apply() {
    if (engine::PlayerPrefs::GetInt("isFirstGameLaunch") != 0)
        return false;
    // One transaction: a kill or a refused write part way through must not leave the flag set
    // without the coins and name that go with it.
    const bool kept = engine::PlayerPrefs::WriteTogether([] {
        engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
        CoinBalance::Set(Constants::INIT_CHIPS);
        UserPrefs::UserName("Guest");
        UserPrefs::Background(0);
        UserPrefs::Sound(1);
        UserPrefs::Notification(1);
        UserPrefs::ClassicPoints(10);
        UserPrefs::StraightPoints(10);
        UserPrefs::OklahomaPoints(10);
    });
    // The grant was announced inside the transaction; when it was dropped, the displays must
    // follow the balance that is stored after all.
    if (!kept)
        CoinBalance::OnChanged.Invoke(CoinBalance::Coins());
    return kept;
}
