#include "engine/services/Ads.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

// The banner view of no network: it never loads.
class NoBannerView : public AdBannerView {
  public:
    void LoadAd() override {}
    void Show(float, float) override {}
    void Dispose() override { disposed_ = true; }
    bool loaded() const override { return false; }
    bool disposed() const override { return disposed_; }

  private:
    bool disposed_ = false;
};

// No network: ready at once, it never fills, never shows and never raises an event.
class NoAdNetwork : public AdNetwork {
  public:
    explicit NoAdNetwork(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    bool isInitialized() const override { return true; }
    void Initialize() override {}
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    // No operation: awaiting it gives an error at once.
    Pending<AdLoadResult> Load(AdFormat, const std::string&) override { return {}; }
    bool Show(AdFormat, const std::string&) override { return false; }
    bool isShowing() const override { return false; }
    void ShowBanner(const std::string&, AdBannerSize, AdPosition) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    bool bannerShown() const override { return false; }
    std::unique_ptr<AdBannerView> CreateBannerView(const std::string&, AdBannerSize) override {
        return std::make_unique<NoBannerView>();
    }

  private:
    std::string name_;
};

struct State {
    std::unique_ptr<AdNetwork> admob, audience;
    Ads::Maker maker;
    // Stand-ins while neither a network nor a maker is installed.
    std::unique_ptr<AdNetwork> noAdmob, noAudience;
    bool consent = false;
    bool initialized = false;
    Ads::HouseAdSource houseAds;
    Ads::HouseTextSource houseTexts;
    Ads::HouseAdCounter houseAdCount;  // with houseAdMaker, or neither
    Ads::HouseAdMaker houseAdMaker;
};

// Never destroyed: the networks remove their frame hooks when they go, which must not happen after
// the engine's own statics are gone at exit.
State& S() {
    static State* state = new State;
    return *state;
}

// Replaces the contents but not the object, so S() keeps its address. The networks held until then
// are destroyed, and references to them end.
const bool kStaticsReset = Statics::Register([] { S() = State{}; });

std::unique_ptr<AdNetwork>& Slot(Ads::Network network) {
    return network == Ads::Network::AdMob ? S().admob : S().audience;
}

// Null without a maker, or when the maker returns null; Get covers both cases.
std::unique_ptr<AdNetwork> Made(Ads::Network network) {
    return S().maker ? S().maker(network) : nullptr;
}

AdNetwork& NoNetwork(Ads::Network network) {
    std::unique_ptr<AdNetwork>& none = network == Ads::Network::AdMob ? S().noAdmob : S().noAudience;
    if (!none) {
        std::string line("no ad network is installed for ");
        line.append(Ads::NameOf(network)).append("; it never fills until one is");
        Debug::LogError(line);
        none = std::make_unique<NoAdNetwork>(Ads::NameOf(network));
    }
    return *none;
}

}  // namespace

const char* Ads::KeyOf(Network network) {
    return network == Network::AdMob ? "admob" : "audienceNetwork";
}

const char* Ads::NameOf(Network network) {
    return network == Network::AdMob ? "AdMob" : "Audience Network";
}

// The reference lasts only until the slot is replaced by Install or the state is reset, so it
// should be fetched afresh and not stored.
AdNetwork& Ads::Get(Network network) {
    std::unique_ptr<AdNetwork>& slot = Slot(network);
    if (!slot)
        slot = Made(network);
    return slot ? *slot : NoNetwork(network);
}

AdNetwork& Ads::Install(Network network, std::unique_ptr<AdNetwork> installed) {
    std::unique_ptr<AdNetwork>& slot = Slot(network);
    // Null means going back to what the maker builds. The replacement is made before the old
    // network is destroyed.
    slot = installed ? std::move(installed) : Made(network);
    return Get(network);
}

// Networks already in their slots stay; the new maker serves only empty slots.
void Ads::InstallMaker(Maker maker) {
    S().maker = std::move(maker);
}

// Only records the answer; no network is told from here.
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
    // Set before any network is touched, so a call made from within finds it done. A network
    // installed later is not initialized by calling this again.
    S().initialized = true;
    // The run-time support brings up the clients it mediates: Audience Network's reports itself
    // ready a moment later.
    AdNetwork& audience = Get(Network::AudienceNetwork);
    if (!audience.isInitialized())
        audience.Initialize();
}

bool Ads::fullScreenShowing() {
    State& s = S();
    // Reads the slots directly, because Get would make a network, or log an error, merely to
    // answer this.
    return (s.admob && s.admob->isShowing()) || (s.audience && s.audience->isShowing());
}

void Ads::SetHouseAds(HouseAdSource ads, HouseTextSource texts) {
    // Also drops a counter and maker set earlier, so HouseAdFor goes back to the full list.
    SetHouseAds(std::move(ads), std::move(texts), nullptr, nullptr);
}

void Ads::SetHouseAds(HouseAdSource ads, HouseTextSource texts, HouseAdCounter count, HouseAdMaker one) {
    S().houseAds = std::move(ads);
    S().houseTexts = std::move(texts);
    // One without the other is discarded: HouseAdFor tests only the maker and then calls the
    // counter.
    const bool both = count && one;
    S().houseAdCount = both ? std::move(count) : nullptr;
    S().houseAdMaker = both ? std::move(one) : nullptr;
}

std::vector<HouseAd> Ads::HouseAds() {
    return S().houseAds ? S().houseAds() : std::vector<HouseAd>{};
}

HouseAdTexts Ads::HouseTexts() {
    return S().houseTexts ? S().houseTexts() : HouseAdTexts{};
}

std::optional<HouseAd> Ads::HouseAdFor(size_t turn) {
    if (S().houseAdMaker) {
        const size_t count = S().houseAdCount();
        // Must precede the remainder below, since dividing by zero is undefined.
        if (count == 0)
            return std::nullopt;
        // Turns wrap round: with 3 ads, turn 7 gives 7 % 3 = 1, the second ad. Only that ad is
        // built.
        return S().houseAdMaker(turn % count);
    }
    std::vector<HouseAd> ads = HouseAds();
    if (ads.empty())
        return std::nullopt;
    return std::move(ads[turn % ads.size()]);
}

}  // namespace engine
