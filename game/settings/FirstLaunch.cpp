#include "game/settings/FirstLaunch.h"

#include "engine/store/PlayerPrefs.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"

bool FirstLaunch::Apply() {
    if (engine::PlayerPrefs::GetInt("isFirstGameLaunch") != 0)
        return false;
    engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
    CoinBalance::Set(Constants::INIT_CHIPS);
    UserPrefs::UserName("Guest");
    UserPrefs::Background(0);
    UserPrefs::Sound(1);
    UserPrefs::Notification(1);
    UserPrefs::ClassicPoints(10);
    UserPrefs::StraightPoints(10);
    UserPrefs::OklahomaPoints(10);
    return true;
}
