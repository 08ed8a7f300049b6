#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completer.h"
#include "engine/services/AdNetwork.h"
#include "tests/support/FakeBannerView.h"

namespace engine {

// A network for tests: it records every call and answers only when the test says so (or at once,
// filling, when autoFill is set). Events are raised from inside the test's calls.
class FakeAdNetwork : public AdNetwork {
  public:
    struct Request {
        AdFormat format;
        std::string placement;
        double time;  // the engine's real time when asked
    };

    explicit FakeAdNetwork(std::string name) : name_(std::move(name)) {}

    std::vector<Request> loads;
    std::vector<Request> shows;
    std::vector<Request> bannerShows;
    int bannerHides = 0, bannerDestroys = 0, initializeCalls = 0;
    bool initialized = false;
    // Every Load fills at once.
    bool autoFill = false;
    std::vector<std::shared_ptr<FakeBannerViewLog>> views;

    const std::string& name() const override { return name_; }
    bool isInitialized() const override { return initialized; }
    void Initialize() override;
    bool IsReady(AdFormat format, const std::string& placement) const override;
    Pending<AdLoadResult> Load(AdFormat format, const std::string& placement) override;
    bool Show(AdFormat format, const std::string& placement) override;
    bool isShowing() const override { return showing_.has_value(); }
    void ShowBanner(const std::string& placement, AdBannerSize size, AdPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool bannerShown() const override { return bannerShown_; }
    std::unique_ptr<AdBannerView> CreateBannerView(const std::string& placement, AdBannerSize size) override;

    // Test controls. Each answers the oldest open load of that format and placement (false when
    // there is none), or acts on the ad that is up.
    bool Fill(AdFormat format, const std::string& placement);
    bool FailLoad(AdFormat format, const std::string& placement, const std::string& error);
    // Makes an ad ready (or not) without a load.
    void SetReady(AdFormat format, const std::string& placement, bool ready = true);
    // The video that is up reports its reward; Close takes the ad that is up away.
    void Reward();
    bool Close();
    // The banner's own events.
    void BannerLoaded();
    void BannerFailed(const std::string& error);
    void BannerClosed();
    // Loads asked for and not yet answered.
    size_t openLoads() const { return open_.size(); }

  private:
    struct Open {
        AdFormat format;
        std::string placement;
        Completer<AdLoadResult> completer;
    };
    std::unique_ptr<Open> TakeOpen(AdFormat format, const std::string& placement);

    std::string name_;
    std::set<std::pair<AdFormat, std::string>> ready_;
    std::vector<std::unique_ptr<Open>> open_;
    std::optional<AdFormat> showing_;
    bool bannerShown_ = false;
};

}  // namespace engine
