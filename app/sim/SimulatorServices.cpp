/*
 * Sets up the desktop services around an in-memory clipboard and, in a separate call, installs ad
 * networks whose fill rates are zero.
 */
#include "app/sim/SimulatorServices.h"

#include <memory>

#include "engine/services/Ads.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/MemoryClipboard.h"

void SimulatorServices::Install() {
    engine::DesktopServices::Install(std::make_unique<engine::MemoryClipboard>());
}

void SimulatorServices::InstallQuietAds() {
    for (auto network : {engine::Ads::Network::AdMob, engine::Ads::Network::AudienceNetwork}) {
        engine::HouseAdSettings quiet;
        // Banners have their own rate, so zeroing fillRate alone would leave them at their
        // default.
        quiet.fillRate = quiet.bannerFillRate = 0;
        engine::Ads::Install(network, std::make_unique<engine::HouseAdNetwork>("quiet", quiet));
    }
}
