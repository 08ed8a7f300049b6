/*
 * Writes what the view is asked into a shared log, and raises load results only when the test
 * calls Loaded or Failed.
 */
#include "tests/support/FakeBannerView.h"

namespace engine {

FakeBannerView::FakeBannerView(std::shared_ptr<FakeBannerViewLog> log) : log_(std::move(log)) {
    log_->view = this;
}

FakeBannerView::~FakeBannerView() {
    log_->view = nullptr;
    log_->disposed = true;
}

void FakeBannerView::LoadAd() {
    ++log_->loads;
}

void FakeBannerView::Show(float x, float y) {
    // A show before Loaded or after Dispose leaves no entry.
    if (loaded_ && !log_->disposed)
        log_->shows.emplace_back(x, y);
}

void FakeBannerView::Dispose() {
    log_->disposed = true;
    loaded_ = false;
}

void FakeBannerView::Loaded() {
    loaded_ = true;
    onLoaded.Invoke();
}

void FakeBannerView::Failed(const std::string& error) {
    onFailed.Invoke(error);
}

}  // namespace engine
