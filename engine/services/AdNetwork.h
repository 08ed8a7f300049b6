#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Pending.h"
#include "engine/services/AdBannerView.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

// The sizes a banner comes in: the standard 320 x 50 banner, or a banner 50 high that spans the
// room it is given (the width of the screen to the right of where it is shown).
enum class AdBannerSize { Standard, Height50 };

// Where a network places its banner on the screen.
enum class AdPosition { Top, TopLeft, TopRight, Bottom };

// What a load answers when it filled.
struct AdLoadResult {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
};

// One advertising network as the game sees it: full-screen ads (interstitials and rewarded videos)
// loaded at a placement, shown once each, and a banner. Loads answer later: a routine may await
// `Result<AdLoadResult> r = co_await network.Load(...)`, and the same answer is raised as an event
// for listeners that did not ask. Every event is raised on the main thread, never from inside the
// call that caused it, except where a line below says so. The program installs the house networks
// (HouseAdNetwork); tests install FakeAdNetwork.
class AdNetwork {
  public:
    // The events of one network; listeners keep the Subscription (see Event).
    struct Events {
        // A load filled: the format and the placement.
        Event<AdFormat, const std::string&> onLoaded;
        // A load failed: the format and the network's error text.
        Event<AdFormat, const std::string&> onFailedToLoad;
        // A full-screen ad was closed by the player (after onRewarded, for a video watched to its end).
        Event<AdFormat> onClosed;
        // A rewarded video was watched to its end: its reward may be paid.
        Event<> onRewarded;
        // The banner loaded (and shows, unless hidden since), failed to load, or was closed: the
        // player came back from the page a tap on it opened.
        Event<> onBannerLoaded;
        Event<const std::string&> onBannerFailedToLoad;
        Event<> onBannerClosed;
    };

    virtual ~AdNetwork() = default;
    // "AdMob" or "Audience Network".
    virtual const std::string& name() const = 0;

    // The network's client: made ready by Initialize, which may take a moment to report itself.
    virtual bool isInitialized() const = 0;
    virtual void Initialize() = 0;

    // A filled full-screen ad of the format waits at the placement.
    virtual bool IsReady(AdFormat format, const std::string& placement) const = 0;
    // Asks for a full-screen ad of the format at the placement. A second call while one is on its way
    // for the same format and placement answers with the first one's result.
    virtual Pending<AdLoadResult> Load(AdFormat format, const std::string& placement) = 0;
    // Shows the ready ad; false (and nothing shown) when none is ready or another is up.
    virtual bool Show(AdFormat format, const std::string& placement) = 0;
    // A full-screen ad of this network is up.
    virtual bool isShowing() const = 0;

    // Shows the banner at the placement: loads it first when there is none (onBannerLoaded or
    // onBannerFailedToLoad follow), or shows the loaded one again when it was hidden.
    virtual void ShowBanner(const std::string& placement, AdBannerSize size, AdPosition position) = 0;
    // Hides the banner; it stays loaded.
    virtual void HideBanner() = 0;
    // Removes the banner (and a load on its way); the next ShowBanner loads a new one.
    virtual void DestroyBanner() = 0;
    // The banner is loaded and on screen.
    virtual bool bannerShown() const = 0;

    // A banner view of the network's own client library, which the caller loads, shows and
    // disposes of itself (see AdBannerView).
    virtual std::unique_ptr<AdBannerView> CreateBannerView(const std::string& placement,
                                                           AdBannerSize size) = 0;

    Events events;
};

}  // namespace engine
