#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAd.h"
#include "engine/ui/Button.h"

namespace engine {

// A house banner: a strip with the ad's first pictures, its title and an "Ad" badge, on a canvas
// above the scenes (below full-screen ads and toasts), surviving scene loads. A tap on it runs
// onClick.
class HouseAdBanner : public Component {
  public:
    static constexpr int kSortingOrder = 20000;
    static constexpr Vec2 kStandardSize{320, 50};
    static constexpr float kHeight50 = 50;

    // Makes a banner with its top-left corner at topLeft (canvas units from the screen's top-left
    // corner, y downward).
    static HouseAdBanner* Create(const HouseAd& ad, const HouseAdTexts& texts, Vec2 topLeft, Vec2 size,
                                 std::function<void()> onClick);
    // The top-left corner and the size of a banner of this size at this place.
    static Vec2 SizeFor(AdBannerSize size, float x);
    static Vec2 PlaceFor(AdPosition position, Vec2 size);

    void SetShown(bool shown);
    bool shown() const;
    // Removes the banner at the end of the frame.
    void Remove();

    Vec2 topLeft{};
    Vec2 size{};
    Ref<Button> button;
};

}  // namespace engine
