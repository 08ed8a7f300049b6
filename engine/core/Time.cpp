/*
 * Advances two clocks per frame: a 0.5 s frame at timeScale 2 adds 0.5 to unscaled time but about
 * 0.667 to game time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, maximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
