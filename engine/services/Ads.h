#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAd.h"

namespace engine {

// The advertising facility: one interface over the two networks, AdMob and Audience Network, the
// data-privacy consent they are given and the facility's own run-time support. The composition root
// installs a maker of networks, which makes each network on its first use (the program's makes the
// house networks, HouseAdNetwork, from the service settings in force then); a network installed
// outright replaces the made one. The game hands over its own ads through SetHouseAds. With neither
// a network nor a maker installed, a network is a null one: ready at once, it never fills. A fresh
// start of the engine's statics forgets every network, the maker, the consent and the house ads.
class Ads {
  public:
    enum class Network { AdMob, AudienceNetwork };

    static AdNetwork& Get(Network network);
    static AdNetwork& AdMob() { return Get(Network::AdMob); }
    static AdNetwork& AudienceNetwork() { return Get(Network::AudienceNetwork); }
    // Installs a network (null puts a freshly made one back). Returns the installed one.
    static AdNetwork& Install(Network network, std::unique_ptr<AdNetwork> installed);
    // Installs how a network is made when it is first asked for (null: none is made). The networks
    // made already stay.
    using Maker = std::function<std::unique_ptr<AdNetwork>(Network)>;
    static void InstallMaker(Maker maker);
    // "AdMob" or "Audience Network"; the key of the network's object in the "ads" service settings.
    static const char* NameOf(Network network);
    static const char* KeyOf(Network network);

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
    // The same, with a way to make one ad alone: how many there are and the one at an index (as
    // ads() would give it). A network shows one ad at a time, a banner about two dozen times a
    // simulated round, and making all of them for each would look every text up for nothing.
    using HouseAdCounter = std::function<size_t()>;
    using HouseAdMaker = std::function<HouseAd(size_t index)>;
    static void SetHouseAds(HouseAdSource ads, HouseTextSource texts, HouseAdCounter count, HouseAdMaker one);
    // The game's ads (none when it gave none) and the frame texts (English by default).
    static std::vector<HouseAd> HouseAds();
    static HouseAdTexts HouseTexts();
    // The ad for a network's turn-th showing: the one at turn modulo their number; none when the
    // game gave none.
    static std::optional<HouseAd> HouseAdFor(size_t turn);
};

}  // namespace engine
