/*
 * Drives ads as a cycle per network and format: a paced routine loads an ad, a button or the table
 * shows it, and the network's closed or failed event starts the next load. The pacing times and
 * the connectivity flag are statics, so they carry over when a scene brings in a new controller. A
 * rewarded video is settled in two steps: the reward event marks it and banks a spin, and the
 * close event pays out. Banners go to AdMob first, and its failure event leads to an Audience
 * Network view made on demand. The table reaches all this through hooks installed in Awake.
 */
#include "game/outreach/AdManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/net/PercentEncoding.h"
#include "engine/net/WebClient.h"
#include "engine/services/OpenLink.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/HouseAdCatalog.h"
#include "game/profile/UserProfileManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "game/table/AchievementHook.h"
#include "game/table/BoardManager.h"
#include "game/table/TableAds.h"

using engine::AdFormat;
using engine::Ads;
using engine::Debug;

namespace {

// Initialising this constant registers the reset as the program loads. Putting the request times
// back to kEarliest lets the first request go at once again, and clearing onSpinPaid and
// onInternetChecked drops callbacks that belonged to earlier objects.
const bool kStaticsReset = engine::Statics::Register([] {
    AdManager::instance = nullptr;
    AdManager::_isNetAvialable = true;
    AdManager::lastAdMobInterRequestedTime = AdManager::kEarliest;
    AdManager::lastFbInterRequestedTime = AdManager::kEarliest;
    AdManager::lastAdMobRewardedRequestedTime = AdManager::kEarliest;
    AdManager::lastFbRewardedRequestedTime = AdManager::kEarliest;
    AdManager::onSpinPaid = nullptr;
    AdManager::onInternetChecked.Clear();
});

// The connectivity check asks for little and gives up soon: it only tells whether an answer comes.
constexpr double kCheckConnectTimeout = 5;
constexpr double kCheckTimeout = 10;
// 64 shifted left by 10 is 65536 bytes, or 64 KiB.
constexpr size_t kCheckMaxBytes = 64u << 10;

}  // namespace

double AdManager::Now() {
    return engine::Time::unscaledTime();
}

// Returns a reference to a static, so a load routine can hold it across its waiting frames and
// write the new time through it. The key is network and format only: both AdMob rewarded
// placements share one time, and so one pacing interval.
double& AdManager::LastRequest(Network network, AdFormat format) {
    bool admob = network == Network::AdMob;
    if (format == AdFormat::Rewarded)
        return admob ? lastAdMobRewardedRequestedTime : lastFbRewardedRequestedTime;
    return admob ? lastAdMobInterRequestedTime : lastFbInterRequestedTime;
}

// The placement matters only for AdMob's rewarded format; Audience Network gives the same rewarded
// id for either value. The Audience Network banner id is a constant, while the other ids are read
// from the service settings. A format outside the three named ones gets the banner id.
std::string AdManager::PlacementId(Network network, AdFormat format, RewardedPlacement placement) {
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    const char* key = network == Network::AdMob ? "admob" : "audienceNetwork";
    switch (format) {
        case AdFormat::Interstitial:
            return settings.adText(key, "interstitial");
        case AdFormat::Rewarded:
            return settings.adText(key, network == Network::AdMob && placement == RewardedPlacement::Second
                                            ? "rewarded2"
                                            : "rewarded");
        case AdFormat::Banner:
        default:
            return network == Network::AudienceNetwork ? Constants::ANDROID_FB_BANNER
                                                       : settings.adText(key, "banner");
    }
}

// ---- Connectivity ----

bool AdManager::isInternetAvailabel() {
    // Copied before the check starts, so the caller gets the earlier result and never waits. A
    // change in connectivity therefore shows up in a later read, or through onInternetChecked.
    bool known = _isNetAvialable;
    if (instance)
        instance->StartCheck();
    return known;
}

void AdManager::StartCheck() {
    if (checking_)
        return;
    StartCoroutine(CheckInternetConnection());
}

// Any result that is not ok, whatever the cause, counts as offline. The flag and checking_ are
// both updated before the event is raised, so a listener that reads isInternetAvailabel sees the
// new value and can start another check.
engine::Routine AdManager::CheckInternetConnection() {
    checking_ = true;
    engine::WebRequest request =
        engine::WebRequest::Get(engine::ServiceSettings::Current().connectivityCheck);
    request.connectTimeoutSeconds = kCheckConnectTimeout;
    request.timeoutSeconds = kCheckTimeout;
    request.maxBodyBytes = kCheckMaxBytes;
    engine::Result<engine::WebResponse> reply = co_await engine::WebClient::Send(std::move(request));
    _isNetAvialable = reply.ok();
    checking_ = false;
    onInternetChecked.Invoke(_isNetAvialable);
}

// ---- Lifecycle ----

void AdManager::Awake() {
    // A second copy stops here, before it can touch the hooks, the consent or the networks.
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    // The table reads the connectivity flag here, unless another was handed in.
    if (!BoardManager::isOnline)
        BoardManager::isOnline = &AdManager::isInternetAvailabel;
    InstallTableHooks();
    Ads::SetHouseAds(&HouseAdCatalog::Ads, &HouseAdCatalog::Texts, &HouseAdCatalog::Count,
                     &HouseAdCatalog::At);
    StartCheck();
    // The game asks the player nothing: consent is given for them.
    Ads::SetConsent(true);
    // Controllers come and go with their scenes, so each initialisation is guarded to keep a later
    // controller from repeating it.
    if (!Ads::AdMob().isInitialized())
        Ads::AdMob().Initialize();
    if (!Ads::isInitialized())
        Ads::Initialize();
}

void AdManager::InstallTableHooks() {
    // The hooks capture nothing and look up `instance` at each call. They stay usable when one
    // scene's controller is replaced by the next, and do nothing, or report no banner, while there
    // is none.
    TableAds::bannerLoaded = [] {
        return instance && (instance->isAdmobBannerLoaded || instance->isFbBannerLoaded);
    };
    TableAds::showBanner = [] {
        if (instance)
            instance->ShowBannerAd();
    };
    TableAds::hideBanner = [] {
        if (instance)
            instance->HideBanner();
    };
    // The table may outlast the scene's ad controller as the scene goes: its banner goes all the same
    // (the second network's view went with the controller).
    TableAds::destroyBanner = [] {
        if (instance)
            instance->DestroyBanner();
        else
            Ads::AdMob().DestroyBanner();
    };
    TableAds::showInterstitial = [] {
        if (instance)
            instance->ShowInterstitialAd();
    };
}

// The handlers capture `this`, so their subscriptions are kept in members and dropped in
// OnDisable; a disabled controller must not be called back.
void AdManager::OnEnable() {
    engine::AdNetwork::Events& admob = Ads::AdMob().events;
    engine::AdNetwork::Events& fb = Ads::AudienceNetwork().events;
    admobClosed_ = admob.onClosed.Subscribe([this](AdFormat f) { OnAdMobClosed(f); });
    admobFailed_ =
        admob.onFailedToLoad.Subscribe([this](AdFormat f, const std::string& e) { OnAdMobFailed(f, e); });
    admobRewarded_ = admob.onRewarded.Subscribe([this] { OnRewarded("AdMob Rewarded Video Ad Rewarded"); });
    fbClosed_ = fb.onClosed.Subscribe([this](AdFormat f) { OnFbClosed(f); });
    fbFailed_ = fb.onFailedToLoad.Subscribe([this](AdFormat f, const std::string& e) { OnFbFailed(f, e); });
    fbRewarded_ = fb.onRewarded.Subscribe([this] { OnRewarded("Fb Rewarded Video Ad Rewarded"); });
}

void AdManager::OnDisable() {
    admobClosed_.reset();
    admobFailed_.reset();
    admobRewarded_.reset();
    fbClosed_.reset();
    fbFailed_.reset();
    fbRewarded_.reset();
    // These three are made in ShowBannerAd rather than OnEnable. After a disable, the next
    // ShowBannerAd finds them inactive and subscribes again.
    bannerLoaded_.reset();
    bannerFailed_.reset();
    bannerClosed_.reset();
}

void AdManager::Start() {
    if (!isInternetAvailabel())
        return;
    // The "Game" scene preloads interstitials, other scenes rewarded videos. Each network gets its
    // own routine, so one waiting out its interval does not hold up the other.
    if (engine::SceneManager::activeSceneName() == "Game") {
        StartCoroutine(LoadInterstitial(Network::AdMob));
        StartCoroutine(LoadInterstitial(Network::AudienceNetwork));
    } else {
        StartCoroutine(LoadRewarded(Network::AdMob, RewardedPlacement::Default));
        StartCoroutine(LoadRewarded(Network::AudienceNetwork, RewardedPlacement::Default));
    }
    rewardedAdPlacement = RewardedPlacement::Default;
}

// The view's handlers capture `this` and are not covered by OnDisable, so they are dropped here,
// before the view that raises their events is destroyed.
void AdManager::OnDestroy() {
    viewLoaded_.reset();
    viewFailed_.reset();
    viewImpression_.reset();
    viewClicked_.reset();
    adView.reset();
    engine::ReleaseSingleton(this);
}

// ---- Loading, with the pacing ----

engine::Routine AdManager::LoadInterstitial(Network network) {
    // 1. Offline: nothing is asked for.
    if (!isInternetAvailabel()) {
        co_await engine::NextFrame{};
        co_return;
    }
    // 2. and 3. At most one request every 31 seconds (a first request goes at once).
    Debug::Log("Waiting For 30s Interval");
    double& last = LastRequest(network, AdFormat::Interstitial);
    // The difference is cut to whole seconds and must exceed 30: after 30.9 seconds it is 30 and
    // the wait goes on, at 31.0 it is 31 and the request may go. With kEarliest the difference is
    // enormous, so a first request does not wait.
    while (!(std::trunc(std::abs(Now() - last)) > kRequestInterval))
        co_await engine::NextFrame{};
    // 4. and 5.
    Debug::Log("New Interstitial Request Send");
    engine::AdNetwork& n = Ads::Get(network);
    std::string placement = PlacementId(network, AdFormat::Interstitial);
    if (!n.IsReady(AdFormat::Interstitial, placement))
        n.Load(AdFormat::Interstitial, placement);
    // The time is stamped even when an ad was already loaded and no request was sent. Other
    // routines waiting on the same time then start their wait over instead of following straight
    // after.
    last = Now();
}

engine::Routine AdManager::LoadRewarded(Network network, RewardedPlacement placement) {
    if (!isInternetAvailabel()) {
        co_await engine::NextFrame{};
        co_return;
    }
    Debug::Log("Waiting For 30s Interval");
    double& last = LastRequest(network, AdFormat::Rewarded);
    while (!(std::trunc(std::abs(Now() - last)) > kRequestInterval))
        co_await engine::NextFrame{};
    engine::AdNetwork& n = Ads::Get(network);
    std::string id = PlacementId(network, AdFormat::Rewarded, placement);
    if (n.IsReady(AdFormat::Rewarded, id)) {
        Debug::Log("One Ad is already loaded");
    } else {
        n.Load(AdFormat::Rewarded, id);
        Debug::Log("New Rewarded Request Send");
    }
    last = Now();
}

// ---- Network events ----

void AdManager::OnAdMobClosed(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        Debug::Log("Interstitial ad has been closed.");
        StartCoroutine(LoadInterstitial(Network::AdMob));
    } else if (format == AdFormat::Rewarded) {
        Debug::Log("AdMob Rewarded Video Ad Closed");
        if (IsRewarded)
            RewardedVideoSucesess();
    }
}

void AdManager::OnAdMobFailed(AdFormat format, const std::string&) {
    if (format == AdFormat::Interstitial) {
        Debug::Log("Interstitial ad failed to load.");
        StartCoroutine(LoadInterstitial(Network::AdMob));
    } else if (format == AdFormat::Rewarded) {
        Debug::Log("AdMob Rewarded ad was failed to load");
        // Placements alternate after each failure: Default fails, Second is tried, then Default
        // again. Both share one request time, so the retries stay paced, and the chain ends when
        // LoadRewarded finds the game offline.
        rewardedAdPlacement = rewardedAdPlacement == RewardedPlacement::Default ? RewardedPlacement::Second
                                                                                : RewardedPlacement::Default;
        StartCoroutine(LoadRewarded(Network::AdMob, rewardedAdPlacement));
    }
}

void AdManager::OnFbClosed(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        Debug::Log("Interstitial ad has been closed.");
        StartCoroutine(LoadInterstitial(Network::AudienceNetwork));
    } else if (format == AdFormat::Rewarded) {
        Debug::Log("Fb Rewarded Video Ad Closed");
        if (IsRewarded)
            RewardedVideoSucesess();
        // Needed here, unlike for AdMob, because the load at the end of ShowVideoAd asks AdMob
        // only.
        StartCoroutine(LoadRewarded(Network::AudienceNetwork, RewardedPlacement::Default));
    }
}

void AdManager::OnFbFailed(AdFormat format, const std::string& error) {
    std::string line = format == AdFormat::Rewarded ? "Fb Rewarded ad failed to load Error : "
                                                    : "Interstitial ad failed to load Error : ";
    line.append(error);
    Debug::Log(line);
    // This exact error text ends the retry chain; other errors go back through the paced load.
    if (error == kTooFrequent) {
        Debug::Log("Ad was loaded Too Freq.");
        return;
    }
    if (format == AdFormat::Rewarded)
        StartCoroutine(LoadRewarded(Network::AudienceNetwork, RewardedPlacement::Default));
    else if (format == AdFormat::Interstitial)
        StartCoroutine(LoadInterstitial(Network::AudienceNetwork));
}

void AdManager::OnRewarded(const char* line) {
    Debug::Log(line);
    IsRewarded = true;
    if (watchForSpin) {
        // The spin is banked as soon as the reward is reported, before the video closes. A stored
        // 2 becomes 3, a negative count becomes 1, and the largest int stays as it is, since
        // adding 1 would overflow.
        int banked = engine::PlayerPrefs::GetInt(kSpinCounterKey);
        engine::PlayerPrefs::SetInt(kSpinCounterKey, banked < 0 ? 1
                                                     : banked == std::numeric_limits<int>::max()
                                                         ? banked
                                                         : banked + 1);
    }
}

// ---- Showing ----

void AdManager::ShowAd(int i) {
    if (i == 1) {
        watchForSpin = true;
        watchForChips = false;
    } else if (i == 2) {
        watchForChips = true;
        watchForSpin = false;
    }
    ShowVideoAd();
}

// IsRewarded is cleared before each Show, so an earlier video's reward cannot pay for this one.
// After an AdMob video the other placement is loaded next: showing Default leads to loading
// Second, and the reverse. An Audience Network video leaves that choice unchanged. With nothing
// ready, the method returns without starting a load.
void AdManager::ShowVideoAd() {
    engine::AdNetwork& admob = Ads::AdMob();
    engine::AdNetwork& fb = Ads::AudienceNetwork();
    const std::string first = PlacementId(Network::AdMob, AdFormat::Rewarded, RewardedPlacement::Default);
    const std::string second = PlacementId(Network::AdMob, AdFormat::Rewarded, RewardedPlacement::Second);
    const std::string fbId = PlacementId(Network::AudienceNetwork, AdFormat::Rewarded);
    if (admob.IsReady(AdFormat::Rewarded, first)) {
        IsRewarded = false;
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("showing_video"));
        admob.Show(AdFormat::Rewarded, first);
        rewardedAdPlacement = RewardedPlacement::Second;
    } else if (admob.IsReady(AdFormat::Rewarded, second)) {
        IsRewarded = false;
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("showing_video_next"));
        admob.Show(AdFormat::Rewarded, second);
        rewardedAdPlacement = RewardedPlacement::Default;
    } else if (fb.IsReady(AdFormat::Rewarded, fbId)) {
        IsRewarded = false;
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("showing_video_next"));
        fb.Show(AdFormat::Rewarded, fbId);
    } else {
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("no_video"));
        return;
    }
    StartCoroutine(LoadRewarded(Network::AdMob, rewardedAdPlacement));
}

// Starts no load itself; the closed event of the network that showed the ad does that.
void AdManager::ShowInterstitialAd() {
    engine::AdNetwork& admob = Ads::AdMob();
    engine::AdNetwork& fb = Ads::AudienceNetwork();
    const std::string admobId = PlacementId(Network::AdMob, AdFormat::Interstitial);
    const std::string fbId = PlacementId(Network::AudienceNetwork, AdFormat::Interstitial);
    if (admob.IsReady(AdFormat::Interstitial, admobId)) {
        Debug::Log("Showing Ad From AdMob");
        admob.Show(AdFormat::Interstitial, admobId);
    } else if (fb.IsReady(AdFormat::Interstitial, fbId)) {
        Debug::Log("Showing Ad From FB");
        fb.Show(AdFormat::Interstitial, fbId);
    } else {
        Debug::Log("No Interstial Ad Found");
    }
}

// ---- Paying a video ----

void AdManager::RewardedVideoSucesess() {
    Debug::Log("RewardedVideoSucesess");
    if (watchForChips) {
        std::string english = "Congratulation You've Got Free ";
        english.append(std::to_string(Constants::AD_REWARD())).append(" Coins");
        std::string shown = LocalizationManager::LookupOrEnglish("free_coins_before");
        shown.append(std::to_string(Constants::AD_REWARD()))
            .append(LocalizationManager::LookupOrEnglish("free_coins_after"));
        engine::Toast::Show(shown);
        Debug::Log(english);
        CoinBalance::Add(Constants::AD_REWARD());
    } else if (watchForSpin) {
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("free_spin"));
        Debug::Log("You've Got 1 free Spin");
        // Calling an empty std::function would throw, and scenes without a wheel may leave this
        // unset.
        if (onSpinPaid)
            onSpinPaid();
    }
    StartCoroutine(AdvanceVideoAchievements());
}

engine::Routine AdManager::AdvanceVideoAchievements() {
    co_await engine::WaitForSeconds{kRewardAchievementDelay};
    AchievementHook::Advance("dailyVideo");
    AchievementHook::Advance("video100");
    if (UserProfileManager::instance)
        UserProfileManager::instance->UpdateProfile();
}

// ---- Banners ----

void AdManager::ShowBannerAd() {
    if (!isInternetAvailabel())
        return;
    engine::AdNetwork& admob = Ads::AdMob();
    // The three subscriptions are made and dropped together, so one stands for all. The check
    // matters because the closed handler calls this method again, which would otherwise replace a
    // subscription while its own handler is running.
    if (!bannerLoaded_.active()) {
        bannerLoaded_ = admob.events.onBannerLoaded.Subscribe([this] {
            Debug::Log("Banner Ad Loaded");
            isAdmobBannerLoaded = true;
        });
        bannerFailed_ = admob.events.onBannerFailedToLoad.Subscribe([this](const std::string&) {
            Debug::Log("Banner Ad Failed to load");
            isAdmobBannerLoaded = false;
            MakeFbBanner();
        });
        bannerClosed_ = admob.events.onBannerClosed.Subscribe([this] {
            Debug::Log("Banner Ad Closed");
            ShowBannerAd();
        });
    }
    admob.ShowBanner(PlacementId(Network::AdMob, AdFormat::Banner), engine::AdBannerSize::Standard,
                     engine::AdPosition::TopRight);
}

void AdManager::MakeFbBanner() {
    // AdMob may report several failures while the client is still coming up; one waiting routine
    // serves them all.
    if (fbBanner_.running())
        return;
    fbBanner_ = StartCoroutine(FbBannerWhenReady());
}

engine::Routine AdManager::FbBannerWhenReady() {
    // The view can only be made once the client has come up; the frame never waits for it.
    while (!Ads::AudienceNetwork().isInitialized()) {
        Debug::Log("Audience Network Client has not been intialized");
        co_await engine::NextFrame{};
    }
    if (adView)
        adView->Dispose();
    adView = Ads::AudienceNetwork().CreateBannerView(PlacementId(Network::AudienceNetwork, AdFormat::Banner),
                                                     engine::AdBannerSize::Height50);
    engine::AdBannerView* view = adView.get();
    // The handlers are attached before LoadAd, so an answer that comes at once is not missed.
    viewLoaded_ = view->onLoaded.Subscribe([this] {
        Debug::Log("Banner loaded.");
        isFbBannerLoaded = true;
        // HideBanner or DestroyBanner may have dropped the view since the load began. The x
        // position is half the canvas reference width.
        if (adView)
            adView->Show(engine::Canvas::kReferenceSize.x / 2, 0);
    });
    viewFailed_ = view->onFailed.Subscribe([this](const std::string& error) {
        std::string line = "Banner failed to load with error: ";
        line.append(error);
        Debug::Log(line);
        isFbBannerLoaded = false;
    });
    viewImpression_ = view->onImpression.Subscribe([] { Debug::Log("Banner logged impression."); });
    viewClicked_ = view->onClicked.Subscribe([] { Debug::Log("Banner clicked."); });
    view->LoadAd();
}

// The Audience Network view is disposed rather than hidden, so showing that banner again takes a
// new view from MakeFbBanner. The AdMob banner is only hidden.
void AdManager::HideBanner() {
    if (adView) {
        adView->Dispose();
        adView.reset();
    }
    Ads::AdMob().HideBanner();
}

void AdManager::DestroyBanner() {
    if (adView) {
        adView->Dispose();
        adView.reset();
    }
    Ads::AdMob().DestroyBanner();
}

// ---- Store pages ----

void AdManager::RateUs() {
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    // A copy of the setting, so appending leaves the settings unchanged. The id is percent-encoded
    // to keep reserved characters from altering the link.
    std::string link = settings.storeDetailsLink;
    link.append(engine::PercentEncoding::Encode(settings.packageId));
    engine::OpenLink::URL(link);
    // Stored once the page has been requested; it does not tell whether the player left a rating.
    UserPrefs::RateUs(1);
}

void AdManager::OtherApps() {
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    std::string link = settings.storeSearchLink;
    link.append(engine::PercentEncoding::Encode(settings.publisher));
    engine::OpenLink::URL(link);
}
