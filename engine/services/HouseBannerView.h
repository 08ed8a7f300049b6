#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AdBannerView.h"
#include "engine/services/HouseAd.h"
#include "engine/services/HouseAdBanner.h"
#include "engine/services/HouseAdNetwork.h"

namespace engine {

// The house networks' banner view: it loads after the network's latency, filling at the network's
// banner fill rate, and shows a house banner where it is put. The first show raises onImpression; a
// tap on it raises onClicked.
class HouseBannerView : public AdBannerView {
  public:
    HouseBannerView(std::string placement, AdBannerSize size, HouseAdSettings settings, HouseAd ad,
                    HouseAdTexts texts);
    ~HouseBannerView() override;

    void LoadAd() override;
    void Show(float x, float y) override;
    void Dispose() override;
    bool loaded() const override { return loaded_; }
    bool disposed() const override { return disposed_; }

    Ref<HouseAdBanner> banner() const { return banner_; }
    const std::string& placement() const { return placement_; }

  private:
    void Tick();

    std::string placement_;
    AdBannerSize size_;
    HouseAdSettings settings_;
    HouseAd ad_;
    HouseAdTexts texts_;
    long loads_ = 0;
    double answerAt_ = -1;  // a load on its way answers then
    bool loaded_ = false, disposed_ = false;
    bool impressionOwed_ = false, impressed_ = false;
    Ref<HouseAdBanner> banner_;
    std::shared_ptr<bool> alive_;
    int hook_ = 0;
};

}  // namespace engine
