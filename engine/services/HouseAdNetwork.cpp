/*
 * Simulates an ad network on a real-time clock: Load and ShowBanner only queue a request with a
 * due time, and the per-frame Tick answers what has come due. A filled load leaves its format and
 * placement in ready_, which Show uses up to open an overlay, while a filled banner request
 * creates the banner directly. Full-screen ads and the page behind a banner share overlay_, so one
 * excludes the other. Callbacks that can outlive the network hold a weak copy of alive_ and check
 * it before touching any member.
 */
#include "engine/services/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Ads.h"
#include "engine/services/HouseAdBanner.h"
#include "engine/services/HouseAdOverlay.h"
#include "engine/services/HouseBannerView.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr char kNoPlacement[] = "No placement id";

double Number(const nlohmann::json& object, const char* key, double fallback, double low, double high) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return fallback;
    // Whole numbers are accepted too and converted. The finite test comes before the clamp because
    // a NaN would pass through std::clamp unchanged.
    double v = it->get<double>();
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, low, high);
}

std::string Words(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

HouseAdSettings HouseAdSettings::FromJsonText(const std::string& text) {
    HouseAdSettings s;
    // With exceptions off, malformed text yields a discarded value, which is not an object, so bad
    // text gives the plain defaults.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object())
        return s;
    constexpr double kDay = 86400;
    s.latencySeconds = Number(object, "latencySeconds", s.latencySeconds, 0, kDay);
    s.fillRate = Number(object, "fillRate", s.fillRate, 0, 1);
    s.bannerFillRate = Number(object, "bannerFillRate", s.bannerFillRate, 0, 1);
    s.failure = Words(object, "failure", s.failure);
    s.noFillError = Words(object, "noFillError", s.noFillError);
    // Answer takes an empty error text to mean success, so an empty setting here would turn every
    // unfilled request into a filled one.
    if (s.noFillError.empty())
        s.noFillError = "No fill";
    s.initSeconds = Number(object, "initSeconds", s.initSeconds, 0, kDay);
    s.closeAfterSeconds = Number(object, "closeAfterSeconds", s.closeAfterSeconds, kMinCloseAfter, kDay);
    s.videoSeconds = Number(object, "videoSeconds", s.videoSeconds, 1, kDay);
    return s;
}

std::unique_ptr<AdNetwork> HouseAdNetwork::ForNetwork(Ads::Network network) {
    const nlohmann::json& ads = ServiceSettings::Current().ads;
    auto it = ads.find(Ads::KeyOf(network));
    // A network without an entry gets an empty object, and so the default settings.
    std::string text = it != ads.end() ? it->dump() : std::string("{}");
    return std::make_unique<HouseAdNetwork>(Ads::NameOf(network), HouseAdSettings::FromJsonText(text));
}

HouseAdNetwork::HouseAdNetwork(std::string name, HouseAdSettings settings)
    : name_(std::move(name)), settings_(std::move(settings)), alive_(std::make_shared<bool>(true)) {
    std::weak_ptr<bool> alive = alive_;
    hook_ = Engine::AddHook(Engine::Phase::Input, [this, alive] {
        if (alive.lock())
            Tick();
    });
}

HouseAdNetwork::~HouseAdNetwork() {
    // Cleared first, so a callback that runs during or after the teardown below finds the network
    // gone and does nothing.
    alive_.reset();
    Engine::RemoveHook(hook_);
    if (overlay_)
        Destroy(overlay_->gameObject());
    if (banner_)
        banner_->Remove();
}

// Compares the fills due before and after request n. At rate 0.25 the running count is 0, 1, 1, 1,
// 1, 2 for k from 0 to 5, so requests 0, 4 and 8 fill. The small subtraction keeps a product that
// rounding pushed just above a whole number from counting as one fill more.
bool HouseAdNetwork::Fills(long n, double rate) {
    if (rate <= 0)
        return false;
    if (rate >= 1)
        return true;
    // The n-th request fills when it carries the running count of fills up a whole number.
    auto filled = [rate](long k) { return std::ceil(static_cast<double>(k) * rate - 1e-9); };
    return filled(n + 1) > filled(n);
}

bool HouseAdNetwork::isInitialized() const {
    return initialized_ && Time::unscaledTime() >= readyAt_;
}

void HouseAdNetwork::Initialize() {
    // A repeated call must not push the ready time further away.
    if (initialized_)
        return;
    initialized_ = true;
    readyAt_ = Time::unscaledTime() + settings_.initSeconds;
}

bool HouseAdNetwork::IsReady(AdFormat format, const std::string& placement) const {
    return ready_.count({format, placement}) != 0;
}

Pending<AdLoadResult> HouseAdNetwork::Load(AdFormat format, const std::string& placement) {
    // A second load of the same format and placement joins the waiting one: both callers get the
    // same answer, and only one step of the fill pattern is used.
    for (const auto& r : requests_)
        if (r->format == format && r->placement == placement)
            return r->completer.pending();
    // Even with zero latency the answer waits for a Tick, so the caller holds the pending result
    // before it completes.
    auto request = std::make_unique<Request>(
        Request{format, placement, Time::unscaledTime() + settings_.latencySeconds, {}});
    Pending<AdLoadResult> pending = request->completer.pending();
    requests_.push_back(std::move(request));
    return pending;
}

void HouseAdNetwork::Tick() {
    const double now = Time::unscaledTime();
    // Answered outside the list: a listener may ask for more while the answers go out.
    std::vector<std::unique_ptr<Request>> due;
    for (auto it = requests_.begin(); it != requests_.end();) {
        if ((*it)->answerAt <= now) {
            due.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    std::weak_ptr<bool> alive = alive_;
    for (auto& request : due) {
        Answer(*request);
        // A listener may have destroyed the network. The list of due requests and the weak pointer
        // are locals, so they can still be used here, but members cannot.
        if (!alive.lock())
            return;
    }
    if (bannerRequest_ && bannerRequest_->answerAt <= now)
        AnswerBanner();
}

void HouseAdNetwork::Answer(Request& request) {
    std::string error;
    if (request.placement.empty())
        error = kNoPlacement;
    else if (request.format == AdFormat::Banner)
        error = "A banner is asked for with ShowBanner";
    else if (!settings_.failure.empty())
        error = settings_.failure;
    else if (!Fills(loads_++, settings_.fillRate))
        error = settings_.noFillError;
    if (!error.empty()) {
        request.completer.Fail(error);
        events.onFailedToLoad.Invoke(request.format, error);
        return;
    }
    // Marked ready before anyone is told, so a listener can call Show straight from the answer.
    ready_.insert({request.format, request.placement});
    request.completer.Complete({request.format, request.placement});
    events.onLoaded.Invoke(request.format, request.placement);
}

HouseAd HouseAdNetwork::PickAd() {
    // The counter is shared by overlays, banners and banner views, and advances only when an ad
    // was found. With none to show, the network's name serves as the title of a bare ad.
    std::optional<HouseAd> ad = Ads::HouseAdFor(nextAd_);
    if (!ad) {
        HouseAd plain;
        plain.title = name_;
        return plain;
    }
    ++nextAd_;
    return std::move(*ad);
}

bool HouseAdNetwork::Show(AdFormat format, const std::string& placement) {
    if (format == AdFormat::Banner || overlay_ || Ads::fullScreenShowing() || !IsReady(format, placement))
        return false;
    // One load pays for one showing; the placement must be loaded again before the next.
    ready_.erase({format, placement});
    HouseAdOverlay::Setup setup;
    setup.kind =
        format == AdFormat::Rewarded ? HouseAdOverlay::Kind::Rewarded : HouseAdOverlay::Kind::Interstitial;
    setup.ad = PickAd();
    setup.texts = Ads::HouseTexts();
    setup.seconds = format == AdFormat::Rewarded ? settings_.videoSeconds : settings_.closeAfterSeconds;
    std::weak_ptr<bool> alive = alive_;
    setup.onRewarded = [this, alive] {
        if (alive.lock())
            events.onRewarded.Invoke();
    };
    setup.onClosed = [this, alive, format] {
        if (!alive.lock())
            return;
        // Cleared before the event, so a listener may show the next ad from inside it.
        overlay_ = nullptr;
        events.onClosed.Invoke(format);
    };
    overlay_ = HouseAdOverlay::Create(std::move(setup));
    return true;
}

bool HouseAdNetwork::isShowing() const {
    return static_cast<bool>(overlay_);
}

void HouseAdNetwork::ShowBanner(const std::string& placement, AdBannerSize size, AdPosition position) {
    bannerHidden_ = false;
    // An existing banner is shown again as it stands, and a waiting request is left alone; in both
    // cases the new placement, size and position are ignored. Changing them takes a DestroyBanner
    // first.
    if (banner_) {
        banner_->SetShown(true);
        return;
    }
    if (bannerRequest_)
        return;
    bannerRequest_ = std::make_unique<BannerRequest>(
        BannerRequest{placement, size, position, Time::unscaledTime() + settings_.latencySeconds});
}

void HouseAdNetwork::AnswerBanner() {
    // Taking the request out of the member frees the slot, so ShowBanner can ask again after a
    // failure.
    std::unique_ptr<BannerRequest> request = std::move(bannerRequest_);
    if (request->placement.empty() || !Fills(bannerLoads_++, settings_.bannerFillRate)) {
        events.onBannerFailedToLoad.Invoke(request->placement.empty() ? kNoPlacement : settings_.noFillError);
        return;
    }
    Vec2 size = HouseAdBanner::SizeFor(request->size, 0);
    Vec2 place = HouseAdBanner::PlaceFor(request->position, size);
    std::weak_ptr<bool> alive = alive_;
    banner_ = HouseAdBanner::Create(PickAd(), Ads::HouseTexts(), place, size, [this, alive] {
        if (alive.lock())
            OpenBannerPage();
    });
    // HideBanner may have been called while the request was waiting; the banner is then created
    // hidden and still reported as loaded.
    banner_->SetShown(!bannerHidden_);
    events.onBannerLoaded.Invoke();
}

// Runs on a tap on the banner. The tap is ignored while a full-screen ad is up, and while the page
// is open Show refuses and isShowing is true.
void HouseAdNetwork::OpenBannerPage() {
    if (overlay_ || Ads::fullScreenShowing())
        return;
    HouseAdOverlay::Setup setup;
    setup.kind = HouseAdOverlay::Kind::BannerPage;
    setup.ad = PickAd();
    setup.texts = Ads::HouseTexts();
    std::weak_ptr<bool> alive = alive_;
    setup.onClosed = [this, alive] {
        if (!alive.lock())
            return;
        overlay_ = nullptr;
        events.onBannerClosed.Invoke();
    };
    overlay_ = HouseAdOverlay::Create(std::move(setup));
}

void HouseAdNetwork::HideBanner() {
    bannerHidden_ = true;
    if (banner_)
        banner_->SetShown(false);
}

void HouseAdNetwork::DestroyBanner() {
    // A request still waiting is dropped without a loaded or failed event.
    bannerRequest_.reset();
    bannerHidden_ = false;
    if (banner_)
        banner_->Remove();
    banner_ = nullptr;
}

bool HouseAdNetwork::bannerShown() const {
    return banner_ && banner_->shown();
}

// The view is separate from the network's own banner: it neither reads nor changes banner_ or the
// waiting request, but its ad comes from the same running counter.
std::unique_ptr<AdBannerView> HouseAdNetwork::CreateBannerView(const std::string& placement,
                                                               AdBannerSize size) {
    return std::make_unique<HouseBannerView>(placement, size, settings_, PickAd(), Ads::HouseTexts());
}

}  // namespace engine
