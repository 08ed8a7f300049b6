#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// A banner made by a network's client library: made for a placement and a size, then loaded,
// shown at a place of the caller's choosing, and disposed of. Destroying the view disposes of it.
// Its events come on the main thread, after the call that caused them.
class AdBannerView {
  public:
    virtual ~AdBannerView() = default;

    // Starts loading; onLoaded or onFailed follows.
    virtual void LoadAd() = 0;
    // Shows the loaded banner with its top-left corner at (x, y): canvas units from the screen's
    // top-left corner, y downward. Before the load it does nothing.
    virtual void Show(float x, float y) = 0;
    // Takes the banner off the screen for good; later calls do nothing.
    virtual void Dispose() = 0;
    virtual bool loaded() const = 0;
    virtual bool disposed() const = 0;

    Event<> onLoaded;
    Event<const std::string&> onFailed;
    // The banner was seen for the first time, or tapped.
    Event<> onImpression;
    Event<> onClicked;
};

}  // namespace engine
