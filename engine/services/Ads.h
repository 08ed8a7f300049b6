#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAd.h"

namespace engine {

// The advertising facility: one interface over the two networks, AdMob and Audience Network, the
// data-privacy consent they are given and the facility's own run-time support. Until a test installs
// others, the networks are the house networks (HouseAdNetwork), made on first use from the "ads"
// object of the service settings in force; they show the game's own ads, which the game hands over
// through SetHouseAds. A fresh start of the engine's statics forgets every network, the consent and
// the house ads.
class Ads {
  public:
    enum class Network { AdMob, AudienceNetwork };

    static AdNetwork& Get(Network network);
    static AdNetwork& AdMob() { return Get(Network::AdMob); }
    static AdNetwork& AudienceNetwork() { return Get(Network::AudienceNetwork); }
    // Installs a network (null puts a fresh house network back). Returns the installed one.
    static AdNetwork& Install(Network network, std::unique_ptr<AdNetwork> installed);

    // The player's data-privacy consent as the networks are told it.
    static void SetConsent(bool granted);
    static bool consent();

    // The facility's run-time support (what the networks' callbacks are delivered through); starting
    // it initializes the Audience Network client.
    static bool isInitialized();
    static void Initialize();

    // True while any network shows a full-screen ad (the game's back key and taps wait for it).
    static bool fullScreenShowing();

    // The game's own ads and the texts of their frames, asked for each time an ad is made.
    using HouseAdSource = std::function<std::vector<HouseAd>()>;
    using HouseTextSource = std::function<HouseAdTexts()>;
    static void SetHouseAds(HouseAdSource ads, HouseTextSource texts);
    // The game's ads (none when it gave none) and the frame texts (English by default).
    static std::vector<HouseAd> HouseAds();
    static HouseAdTexts HouseTexts();
};

}  // namespace engine
