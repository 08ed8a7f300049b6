#include "game/settings/Constants.h"

#include "engine/core/Statics.h"
#include "engine/services/ServiceSettings.h"
#include "game/settings/EconomyData.h"

// Defined here, not inline, so that whoever reads them also links the reset below. Empty until the
// program has loaded the service settings: nothing is read from them before the options are known.
std::string Constants::PLAYSTORELINK;
std::string Constants::ANDROID_FB_BANNER;

namespace {

void Apply(const engine::ServiceSettings& settings) {
    Constants::PLAYSTORELINK = settings.storeLink;
    Constants::ANDROID_FB_BANNER = settings.adText("audienceNetwork", "banner");
}

// A fresh start takes the loaded settings (whatever a test set is forgotten by then too).
const bool kStaticsReset = engine::Statics::Register([] { Apply(engine::ServiceSettings::Loaded()); });

}  // namespace

void Constants::ApplyServiceSettings() {
    Apply(engine::ServiceSettings::Current());
}

int Constants::INIT_CHIPS() {
    return EconomyData::Default().startingCoins;
}

int Constants::AD_REWARD() {
    return EconomyData::Default().videoReward;
}
