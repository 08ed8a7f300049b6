/*
 * Holds the program's two ad networks and the settings around them in one shared state. Get makes
 * a house network on first use from its section of the service settings, while Install puts
 * another in its place. Initialize runs once and starts the Audience Network client; AdMob's is
 * left alone here. House ads and their texts come from functions set by SetHouseAds.
 */
#include "engine/services/Ads.h"

#include "engine/core/Statics.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AdNetwork> admob, audience;
    bool consent = false;
    bool initialized = false;
    Ads::HouseAdSource houseAds;
    Ads::HouseTextSource houseTexts;
};

// Never destroyed: the networks remove their frame hooks when they go, which must not happen after
// the engine's own statics are gone at exit.
State& S() {
    static State* state = new State;
    return *state;
}

// Replacing the whole State destroys both networks, so references from Get end here, and consent
// and the house ad sources are cleared too.
const bool kStaticsReset = Statics::Register([] { S() = State{}; });

const char* KeyOf(Ads::Network network) {
    return network == Ads::Network::AdMob ? "admob" : "audienceNetwork";
}

const char* NameOf(Ads::Network network) {
    return network == Ads::Network::AdMob ? "AdMob" : "Audience Network";
}

std::unique_ptr<AdNetwork> MakeHouseNetwork(Ads::Network network) {
    const nlohmann::json& ads = ServiceSettings::Current().ads;
    auto it = ads.find(KeyOf(network));
    // Without a section for this network the settings are read from an empty object.
    std::string text = it != ads.end() ? it->dump() : std::string("{}");
    return std::make_unique<HouseAdNetwork>(NameOf(network), HouseAdSettings::FromJsonText(text));
}

std::unique_ptr<AdNetwork>& Slot(Ads::Network network) {
    return network == Ads::Network::AdMob ? S().admob : S().audience;
}

}  // namespace

AdNetwork& Ads::Get(Network network) {
    std::unique_ptr<AdNetwork>& slot = Slot(network);
    if (!slot)
        slot = MakeHouseNetwork(network);
    return *slot;
}

// Destroys the network that was in the slot, so earlier references to it end. Passing null puts a
// house network back.
AdNetwork& Ads::Install(Network network, std::unique_ptr<AdNetwork> installed) {
    std::unique_ptr<AdNetwork>& slot = Slot(network);
    slot = installed ? std::move(installed) : MakeHouseNetwork(network);
    return *slot;
}

void Ads::SetConsent(bool granted) {
    S().consent = granted;
}

bool Ads::consent() {
    return S().consent;
}

bool Ads::isInitialized() {
    return S().initialized;
}

void Ads::Initialize() {
    if (S().initialized)
        return;
    // Set before the work, so a nested call returns at once.
    S().initialized = true;
    // The run-time support brings up the clients it mediates: Audience Network's reports itself
    // ready a moment later.
    AdNetwork& audience = Get(Network::AudienceNetwork);
    if (!audience.isInitialized())
        audience.Initialize();
}

// Reads the slots directly instead of through Get, so that asking does not create a network.
bool Ads::fullScreenShowing() {
    State& s = S();
    return (s.admob && s.admob->isShowing()) || (s.audience && s.audience->isShowing());
}

void Ads::SetHouseAds(HouseAdSource ads, HouseTextSource texts) {
    S().houseAds = std::move(ads);
    S().houseTexts = std::move(texts);
}

// The source is called each time, and without one the list is empty.
std::vector<HouseAd> Ads::HouseAds() {
    return S().houseAds ? S().houseAds() : std::vector<HouseAd>{};
}

HouseAdTexts Ads::HouseTexts() {
    return S().houseTexts ? S().houseTexts() : HouseAdTexts{};
}

}  // namespace engine
