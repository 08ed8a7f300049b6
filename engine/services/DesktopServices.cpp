/*
 * Installs the desktop's services in one call, each handed over as a newly made object that its
 * service then owns. Ads differ: they get the function HouseAdNetwork::ForNetwork, so this call
 * makes no ad network itself. Later Install calls can replace single choices.
 */
#include "engine/services/DesktopServices.h"

#include "engine/services/Ads.h"
#include "engine/services/DesktopGalleryPicker.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/DesktopOpenLink.h"
#include "engine/services/DesktopPurchasing.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/SystemDateClock.h"

namespace engine {

void DesktopServices::Install(std::unique_ptr<Clipboard> clipboard) {
    Clipboard::Install(std::move(clipboard));
    DateClock::Install(std::make_unique<SystemDateClock>());
    GalleryPicker::Install(std::make_unique<DesktopGalleryPicker>());
    LocalNotifications::Install(std::make_unique<DesktopNotifications>());
    OpenLink::Install(std::make_unique<DesktopOpenLink>());
    Purchasing::Install(std::make_unique<DesktopPurchasing>());
    Ads::InstallMaker(&HouseAdNetwork::ForNetwork);
}

}  // namespace engine
