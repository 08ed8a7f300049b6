/*
 * Forwards the table's ad requests to the functions held in static hooks, which are emptied on a
 * statics reset; an unset hook makes the request do nothing.
 */
#include "game/table/TableAds.h"

#include "engine/core/Statics.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    TableAds::bannerLoaded = nullptr;
    TableAds::showBanner = nullptr;
    TableAds::hideBanner = nullptr;
    TableAds::destroyBanner = nullptr;
    TableAds::showInterstitial = nullptr;
});

// Calling an empty std::function throws, hence the test first.
void Call(const std::function<void()>& f) {
    if (f)
        f();
}

}  // namespace

bool TableAds::BannerLoaded() {
    return bannerLoaded && bannerLoaded();
}

void TableAds::ShowBanner() {
    Call(showBanner);
}

void TableAds::HideBanner() {
    Call(hideBanner);
}

void TableAds::DestroyBanner() {
    Call(destroyBanner);
}

void TableAds::ShowInterstitial() {
    Call(showInterstitial);
}
