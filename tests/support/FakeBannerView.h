#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdBannerView.h"
#include "engine/services/AdNetwork.h"

namespace engine {

class FakeBannerView;

// What a fake banner view was asked to do; it outlives the view so a test can read it afterwards.
struct FakeBannerViewLog {
    std::string placement;
    AdBannerSize size = AdBannerSize::Standard;
    int loads = 0;
    std::vector<std::pair<float, float>> shows;
    bool disposed = false;
    // The view while it exists (tests raise its events through it).
    FakeBannerView* view = nullptr;
};

// A banner view for tests: it records what it is asked, and the test raises its events.
class FakeBannerView : public AdBannerView {
  public:
    explicit FakeBannerView(std::shared_ptr<FakeBannerViewLog> log);
    ~FakeBannerView() override;
    void LoadAd() override;
    void Show(float x, float y) override;
    void Dispose() override;
    bool loaded() const override { return loaded_; }
    bool disposed() const override { return log_->disposed; }

    void Loaded();
    void Failed(const std::string& error);

  private:
    std::shared_ptr<FakeBannerViewLog> log_;
    bool loaded_ = false;
};

}  // namespace engine
