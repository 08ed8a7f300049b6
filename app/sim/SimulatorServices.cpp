#include "app/sim/SimulatorServices.h"

#include <memory>

#include "engine/services/Ads.h"
#include "engine/services/DesktopGalleryPicker.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/DesktopOpenLink.h"
#include "engine/services/DesktopPurchasing.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/MemoryClipboard.h"
#include "engine/services/SystemDateClock.h"

void SimulatorServices::Install() {
    engine::Clipboard::Install(std::make_unique<engine::MemoryClipboard>());
    engine::DateClock::Install(std::make_unique<engine::SystemDateClock>());
    engine::GalleryPicker::Install(std::make_unique<engine::DesktopGalleryPicker>());
    engine::LocalNotifications::Install(std::make_unique<engine::DesktopNotifications>());
    engine::OpenLink::Install(std::make_unique<engine::DesktopOpenLink>());
    engine::Purchasing::Install(std::make_unique<engine::DesktopPurchasing>());
    engine::Ads::InstallMaker(&engine::HouseAdNetwork::ForNetwork);
}

void SimulatorServices::InstallQuietAds() {
    for (auto network : {engine::Ads::Network::AdMob, engine::Ads::Network::AudienceNetwork}) {
        engine::HouseAdSettings quiet;
        quiet.fillRate = quiet.bannerFillRate = 0;
        engine::Ads::Install(network, std::make_unique<engine::HouseAdNetwork>("quiet", quiet));
    }
}
