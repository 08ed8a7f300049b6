/*
 * Runs whole engine frames of one fixed length.
 */
#include "engine/core/ManualClock.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

void ManualClock::Step(int frames) const {
    for (int i = 0; i < frames; ++i)
        Engine::Frame(frameSeconds_);
}

void ManualClock::StepSeconds(double seconds) const {
    // Rounds up; the 1e-9 keeps a quotient like 3.0000000001 at 3 frames.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
    Step(frames);
}

}  // namespace engine
