#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completer.h"
#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Ads.h"
#include "engine/services/HouseAd.h"

namespace engine {

class GameObject;
class HouseAdOverlay;
class HouseAdBanner;

// How a house network behaves, from its object in the "ads" service settings (every key optional):
//   "latencySeconds"     real seconds from a request to its answer (1)
//   "fillRate"           share of full-screen requests that fill, 0 to 1 (1): with 0.5 every second
//                        request fills, so the pattern is the same in every run
//   "bannerFillRate"     the same for banners (1)
//   "failure"            when not empty, every full-screen request fails with this error text, such
//                        as "Ad was re-loaded too frequently" ("")
//   "noFillError"        the error text of a request that did not fill ("No fill")
//   "initSeconds"        real seconds the client takes to report itself ready after Initialize (0.5)
//   "closeAfterSeconds"  real seconds before an interstitial's close control appears (5, at least 3)
//   "videoSeconds"       real seconds a rewarded video plays before its reward (6, at least 1)
struct HouseAdSettings {
    static constexpr double kMinCloseAfter = 3;
    double latencySeconds = 1;
    double fillRate = 1;
    double bannerFillRate = 1;
    std::string failure;
    std::string noFillError = "No fill";
    double initSeconds = 0.5;
    double closeAfterSeconds = 5;
    double videoSeconds = 6;

    // The settings of one network from its JSON object text (the service settings' "ads.<key>");
    // keys missing or of the wrong kind keep their defaults, and out-of-range numbers are clamped.
    static HouseAdSettings FromJsonText(const std::string& text);
};

// A local ad network that shows the game's own ads (Ads::HouseAds): an interstitial is a full-screen
// page whose close control appears after a countdown; a rewarded video plays for a few seconds with
// a progress bar and reports its reward when it ends (closing it early pays nothing); the banner is
// a strip at its place. Requests answer after the configured latency, filling or failing as the
// settings say, so every answer a real network gives can be seen on this machine. Time runs on the
// engine's real-time clock; the network is advanced once per frame.
class HouseAdNetwork : public AdNetwork {
  public:
    HouseAdNetwork(std::string name, HouseAdSettings settings);
    ~HouseAdNetwork() override;
    // The house network standing for one of the facility's networks, with its object of the "ads"
    // service settings in force (an Ads maker).
    static std::unique_ptr<AdNetwork> ForNetwork(Ads::Network network);

    const std::string& name() const override { return name_; }
    bool isInitialized() const override;
    void Initialize() override;
    bool IsReady(AdFormat format, const std::string& placement) const override;
    Pending<AdLoadResult> Load(AdFormat format, const std::string& placement) override;
    bool Show(AdFormat format, const std::string& placement) override;
    bool isShowing() const override;
    void ShowBanner(const std::string& placement, AdBannerSize size, AdPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool bannerShown() const override;
    std::unique_ptr<AdBannerView> CreateBannerView(const std::string& placement, AdBannerSize size) override;

    const HouseAdSettings& settings() const { return settings_; }
    // Answers the requests whose time has come; the engine calls it once per frame.
    void Tick();
    // The overlay on screen, if any (tests press its controls).
    Ref<HouseAdOverlay> overlay() const { return overlay_; }
    Ref<HouseAdBanner> banner() const { return banner_; }

    // Whether the n-th request (from 0) fills at this rate: spread evenly, the same every run.
    static bool Fills(long n, double rate);

  private:
    struct Request {
        AdFormat format;
        std::string placement;
        double answerAt;
        Completer<AdLoadResult> completer;
    };
    struct BannerRequest {
        std::string placement;
        AdBannerSize size;
        AdPosition position;
        double answerAt;
    };
    void Answer(Request& request);
    void AnswerBanner();
    HouseAd PickAd();
    void OpenBannerPage();

    std::string name_;
    HouseAdSettings settings_;
    bool initialized_ = false;
    double readyAt_ = 0;
    long loads_ = 0, bannerLoads_ = 0;
    size_t nextAd_ = 0;
    std::set<std::pair<AdFormat, std::string>> ready_;
    std::vector<std::unique_ptr<Request>> requests_;
    std::unique_ptr<BannerRequest> bannerRequest_;
    bool bannerHidden_ = false;
    Ref<HouseAdOverlay> overlay_;
    Ref<HouseAdBanner> banner_;
    std::shared_ptr<bool> alive_;
    int hook_ = 0;
};

}  // namespace engine
