/*
 * Plays an ad network whose answers come from the test. Load leaves an open request that Fill or
 * FailLoad later takes out and answers, through both its completer and the network's events. A
 * filled ad goes into ready_, Show moves it to showing_, and Close clears that. Banners keep apart
 * from this path: their calls are counted or logged, and bannerShown_ turns true only through
 * BannerLoaded.
 */
#include "tests/support/FakeAdNetwork.h"

#include "engine/core/Time.h"

namespace engine {

void FakeAdNetwork::Initialize() {
    ++initializeCalls;
    initialized = true;
}

bool FakeAdNetwork::IsReady(AdFormat format, const std::string& placement) const {
    return ready_.count({format, placement}) != 0;
}

Pending<AdLoadResult> FakeAdNetwork::Load(AdFormat format, const std::string& placement) {
    loads.push_back({format, placement, Time::unscaledTime()});
    auto open = std::make_unique<Open>(Open{format, placement, {}});
    // Taken before any fill, because Fill removes the open request and destroys it with its
    // completer.
    Pending<AdLoadResult> pending = open->completer.pending();
    open_.push_back(std::move(open));
    if (autoFill)
        Fill(format, placement);
    return pending;
}

// Removes the first match and hands it over, or null if there is none. New loads are added at the
// back, so the first is the oldest.
std::unique_ptr<FakeAdNetwork::Open> FakeAdNetwork::TakeOpen(AdFormat format, const std::string& placement) {
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if ((*it)->format == format && (*it)->placement == placement) {
            std::unique_ptr<Open> open = std::move(*it);
            open_.erase(it);
            return open;
        }
    return nullptr;
}

bool FakeAdNetwork::Fill(AdFormat format, const std::string& placement) {
    std::unique_ptr<Open> open = TakeOpen(format, placement);
    if (!open)
        return false;
    // Marked ready before anyone is told, so a listener that shows the ad straight away finds it.
    ready_.insert({format, placement});
    open->completer.Complete({format, placement});
    events.onLoaded.Invoke(format, placement);
    return true;
}

bool FakeAdNetwork::FailLoad(AdFormat format, const std::string& placement, const std::string& error) {
    std::unique_ptr<Open> open = TakeOpen(format, placement);
    if (!open)
        return false;
    // ready_ is left alone: an ad filled earlier for this placement can still be shown.
    open->completer.Fail(error);
    events.onFailedToLoad.Invoke(format, error);
    return true;
}

void FakeAdNetwork::SetReady(AdFormat format, const std::string& placement, bool ready) {
    if (ready)
        ready_.insert({format, placement});
    else
        ready_.erase({format, placement});
}

bool FakeAdNetwork::Show(AdFormat format, const std::string& placement) {
    // Logged even when the show is then refused, so `shows` counts attempts.
    shows.push_back({format, placement, Time::unscaledTime()});
    if (showing_ || !IsReady(format, placement))
        return false;
    // A show uses the ad up; the next one needs a new fill or SetReady.
    ready_.erase({format, placement});
    showing_ = format;
    return true;
}

void FakeAdNetwork::Reward() {
    // With no ad up, the empty optional equals no format, so nothing is raised.
    if (showing_ == AdFormat::Rewarded)
        events.onRewarded.Invoke();
}

bool FakeAdNetwork::Close() {
    if (!showing_)
        return false;
    AdFormat format = *showing_;
    // Cleared before the event, so a handler may show the next ad from inside it.
    showing_.reset();
    events.onClosed.Invoke(format);
    return true;
}

void FakeAdNetwork::ShowBanner(const std::string& placement, AdBannerSize, AdPosition) {
    bannerShows.push_back({AdFormat::Banner, placement, Time::unscaledTime()});
}

void FakeAdNetwork::HideBanner() {
    ++bannerHides;
    bannerShown_ = false;
}

void FakeAdNetwork::DestroyBanner() {
    ++bannerDestroys;
    bannerShown_ = false;
}

void FakeAdNetwork::BannerLoaded() {
    bannerShown_ = true;
    events.onBannerLoaded.Invoke();
}

void FakeAdNetwork::BannerFailed(const std::string& error) {
    bannerShown_ = false;
    events.onBannerFailedToLoad.Invoke(error);
}

void FakeAdNetwork::BannerClosed() {
    events.onBannerClosed.Invoke();
}

std::unique_ptr<AdBannerView> FakeAdNetwork::CreateBannerView(const std::string& placement,
                                                              AdBannerSize size) {
    // Shared by the network and the view, so the test can read it after the view is gone.
    auto log = std::make_shared<FakeBannerViewLog>();
    log->placement = placement;
    log->size = size;
    views.push_back(log);
    return std::make_unique<FakeBannerView>(log);
}

}  // namespace engine
