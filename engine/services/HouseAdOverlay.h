#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/HouseAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCapture.h"
#include "engine/ui/Text.h"

namespace engine {

// A house ad over the whole screen, on a canvas above every scene (and below the toasts), taking
// every tap and every key (the back key closes it as a tap on its close control does). An interstitial shows
// its page with a countdown where the close control will be, and the close control once the countdown is
// over. A rewarded video plays its page for a few seconds with a progress bar and the seconds left; it
// reports its reward when the time is up; its close control is there from the start, and closing before the
// end pays nothing. A banner's page (what a tap on a banner opens) can be closed at once. Time is real time,
// whatever the game's time scale.
class HouseAdOverlay : public Component {
  public:
    static constexpr int kSortingOrder = 29000;
    enum class Kind { Interstitial, Rewarded, BannerPage };

    struct Setup {
        Kind kind = Kind::Interstitial;
        HouseAd ad;
        HouseAdTexts texts;
        // Interstitial: seconds before the close control appears. Rewarded: seconds of the video.
        double seconds = 5;
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    // Makes the overlay on a new root that survives scene loads.
    static HouseAdOverlay* Create(Setup setup);

    Kind kind() const { return setup_.kind; }
    // Real seconds it has been up.
    double elapsed() const { return elapsed_; }
    bool rewarded() const { return rewarded_; }
    // Whether the close control takes a tap now.
    bool canClose() const;
    // Closes the ad as a tap on the close control does: false when it cannot be closed yet.
    bool Close();
    // The call to action: closes the ad at once (a video closed early pays nothing), then opens what
    // the ad names.
    void Act();

    Ref<Button> closeButton;
    Ref<Button> actionButton;
    Ref<Text> closeLabel;
    Ref<Text> statusText;
    Ref<Image> progressFill;
    Ref<GameObject> pictures;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Refresh();

    Setup setup_;
    double elapsed_ = 0;
    bool rewarded_ = false;
    bool closed_ = false;
    // Every key is the ad's while it is up; the back key closes it once its close control shows.
    KeyCapture keys_;
};

}  // namespace engine
