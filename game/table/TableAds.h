#pragma once
#include <functional>

// How the table reaches the ad controller, which sits above it: the banner at the top of the table
// (shown while the round runs, hidden at its end, removed when the table is left) and the
// interstitial the score board asks for. The ad controller installs these when it is made; unset,
// the table shows no ads.
class TableAds {
  public:
    static inline std::function<bool()> bannerLoaded;
    static inline std::function<void()> showBanner;
    static inline std::function<void()> hideBanner;
    static inline std::function<void()> destroyBanner;
    static inline std::function<void()> showInterstitial;

    // Either banner reported that it loaded (false when unset).
    static bool BannerLoaded();
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void ShowInterstitial();
};
