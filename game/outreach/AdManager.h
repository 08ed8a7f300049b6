#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/AdBannerView.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Ads.h"

// Runs the game's ads over the two networks, AdMob and Audience Network: interstitials between
// rounds and after the magic chest, rewarded videos that bank a spin of the wheel or pay coins, and
// the banner at the top of the table. Each network is asked for a new interstitial, and for a new
// rewarded ad, at most once every 31 seconds across the whole run (the request times are statics);
// the first request of a run goes out at once. It also keeps the cached connectivity flag that the
// menu, the table and the more-games list read, and opens the store pages for rating the app and for
// the publisher's other apps. One in each scene that shows ads; a second copy destroys itself.
class AdManager : public engine::Component {
  public:
    enum class RewardedPlacement { Default, Second };
    using Network = engine::Ads::Network;

    // The earliest time there is: a network never asked before may be asked at once.
    static constexpr double kEarliest = std::numeric_limits<double>::lowest();
    // Whole seconds that must lie between two requests of one kind to one network, exclusive.
    static constexpr int kRequestInterval = 30;
    static constexpr double kRewardAchievementDelay = 1;
    static constexpr const char* kSpinCounterKey = "isSpinAvailable";
    static constexpr const char* kTooFrequent = "Ad was re-loaded too frequently";

    static inline engine::Ref<AdManager> instance;
    // The last known result of the connectivity check; true when the app starts.
    static inline bool _isNetAvialable = true;
    // When each network was last asked for an interstitial or a rewarded ad, in seconds of the
    // engine's real-time clock (which starts with the program).
    static inline double lastAdMobInterRequestedTime = kEarliest;
    static inline double lastFbInterRequestedTime = kEarliest;
    static inline double lastAdMobRewardedRequestedTime = kEarliest;
    static inline double lastFbRewardedRequestedTime = kEarliest;

    // Called after a video watched for a spin was paid (the wheel re-reads its counter and offers
    // the spin); the scene that holds the wheel sets it. Unset, nothing is called.
    static inline std::function<void()> onSpinPaid;
    // Raised when a connectivity check has answered, with the new value of the flag.
    static inline engine::Event<bool> onInternetChecked;

    // What the next completed video pays: a spin, or coins; at most one is true.
    bool watchForSpin = false, watchForChips = false;
    // The video being shown has reported its reward.
    bool IsRewarded = false;
    // The AdMob rewarded placement loaded next.
    RewardedPlacement rewardedAdPlacement = RewardedPlacement::Default;
    // The Audience Network banner, when one was made.
    std::unique_ptr<engine::AdBannerView> adView;
    bool isAdmobBannerLoaded = false, isFbBannerLoaded = false;

    // Returns the last known connectivity at once and starts a fresh check that updates it (one at
    // a time: while a check is on its way, a read starts no other).
    static bool isInternetAvailabel();

    // 1: the next video pays a spin; 2: it pays coins; any other value keeps the choice. Then
    // ShowVideoAd.
    void ShowAd(int i);
    // Shows a rewarded video if one is ready (AdMob's default placement, its second, then Audience
    // Network), or the toast that none is.
    void ShowVideoAd();
    // Shows an interstitial if one is ready, AdMob first.
    void ShowInterstitialAd();
    // Shows the AdMob banner at the top right, when online.
    void ShowBannerAd();
    void HideBanner();
    void DestroyBanner();
    // Opens this app's store page and stores RateUs = 1.
    void RateUs();
    // Opens the store's search for the publisher's apps.
    void OtherApps();
    // Pays a video that reported its reward: coins or the spin, the toast, and a second later the
    // two video achievements and the profile.
    void RewardedVideoSucesess();

    // The load routines, with their pacing.
    engine::Routine LoadInterstitial(Network network);
    engine::Routine LoadRewarded(Network network, RewardedPlacement placement);
    // The connectivity check: a request to the configured address; online when it reported no error.
    engine::Routine CheckInternetConnection();

    // The configured placement id of a network's format (the second rewarded placement is AdMob's).
    static std::string PlacementId(Network network, engine::AdFormat format,
                                   RewardedPlacement placement = RewardedPlacement::Default);
    // Whether a connectivity check is on its way.
    bool checking() const { return checking_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static double& LastRequest(Network network, engine::AdFormat format);
    static double Now();
    static void InstallTableHooks();
    void StartCheck();
    void OnAdMobClosed(engine::AdFormat format);
    void OnAdMobFailed(engine::AdFormat format, const std::string& error);
    void OnFbClosed(engine::AdFormat format);
    void OnFbFailed(engine::AdFormat format, const std::string& error);
    void OnRewarded(const char* line);
    void MakeFbBanner();
    engine::Routine FbBannerWhenReady();
    engine::Routine AdvanceVideoAchievements();

    bool checking_ = false;
    engine::Event<engine::AdFormat>::Subscription admobClosed_, fbClosed_;
    engine::Event<engine::AdFormat, const std::string&>::Subscription admobFailed_, fbFailed_;
    engine::Event<>::Subscription admobRewarded_, fbRewarded_;
    engine::Event<>::Subscription bannerLoaded_, bannerClosed_;
    engine::Event<const std::string&>::Subscription bannerFailed_;
    engine::Event<>::Subscription viewLoaded_, viewImpression_, viewClicked_;
    engine::Event<const std::string&>::Subscription viewFailed_;
    engine::Coroutine fbBanner_;
};
