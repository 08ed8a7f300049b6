/*
 * Runs one banner view through loading, showing and disposal, with a per-frame hook of its own.
 * LoadAd sets an answer time, Tick settles it as loaded or failed, and Show works only after a
 * fill. answerAt_ is -1 while no load is on its way. Dispose is final: later calls and ticks do
 * nothing.
 */
#include "engine/services/HouseBannerView.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

HouseBannerView::HouseBannerView(std::string placement, AdBannerSize size, HouseAdSettings settings,
                                 HouseAd ad, HouseAdTexts texts)
    : placement_(std::move(placement)),
      size_(size),
      settings_(std::move(settings)),
      ad_(std::move(ad)),
      texts_(std::move(texts)),
      alive_(std::make_shared<bool>(true)) {
    std::weak_ptr<bool> alive = alive_;
    hook_ = Engine::AddHook(Engine::Phase::Input, [this, alive] {
        if (alive.lock())
            Tick();
    });
}

HouseBannerView::~HouseBannerView() {
    alive_.reset();
    Engine::RemoveHook(hook_);
    if (banner_)
        banner_->Remove();
}

void HouseBannerView::LoadAd() {
    if (disposed_ || answerAt_ >= 0)
        return;
    answerAt_ = Time::unscaledTime() + settings_.latencySeconds;
}

void HouseBannerView::Show(float x, float y) {
    if (disposed_ || !loaded_)
        return;
    // Each Show replaces the strip with a new one, so calling it again moves the banner.
    if (banner_)
        banner_->Remove();
    Vec2 size = HouseAdBanner::SizeFor(size_, x);
    std::weak_ptr<bool> alive = alive_;
    banner_ = HouseAdBanner::Create(ad_, texts_, {x, y}, size, [this, alive] {
        if (alive.lock())
            onClicked.Invoke();
    });
    // The impression is raised by the next Tick, not inside this call, and once per view however
    // often it is shown.
    if (!impressed_)
        impressionOwed_ = true;
}

void HouseBannerView::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    loaded_ = false;
    answerAt_ = -1;
    if (banner_)
        banner_->Remove();
    banner_ = nullptr;
}

void HouseBannerView::Tick() {
    if (disposed_)
        return;
    // A listener may dispose of or destroy the view from inside an event.
    std::weak_ptr<bool> alive = alive_;
    if (impressionOwed_) {
        impressionOwed_ = false;
        impressed_ = true;
        onImpression.Invoke();
        if (!alive.lock() || disposed_)
            return;
    }
    if (answerAt_ < 0 || Time::unscaledTime() < answerAt_)
        return;
    // Cleared before the events, so a listener can call LoadAd again straight away. Likewise
    // loaded_ is set before onLoaded, so a listener can call Show.
    answerAt_ = -1;
    if (HouseAdNetwork::Fills(loads_++, settings_.bannerFillRate)) {
        loaded_ = true;
        onLoaded.Invoke();
    } else {
        onFailed.Invoke(settings_.noFillError);
    }
}

}  // namespace engine
