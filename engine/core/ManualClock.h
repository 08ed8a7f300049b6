#pragma once

namespace engine {

// Drives the frame loop by hand: each step is one frame of a fixed length, so tests and the
// simulator run game time exactly and never sleep.
class ManualClock {
  public:
    explicit ManualClock(double framesPerSecond = 15) : frameSeconds_(1.0 / framesPerSecond) {}

    double frameSeconds() const { return frameSeconds_; }
    void SetFramesPerSecond(double fps) { frameSeconds_ = 1.0 / fps; }
    void Step(int frames = 1) const;
    // Steps frames until at least this many seconds of real (unscaled) time have passed.
    void StepSeconds(double seconds) const;
    // Steps until the condition holds or maxFrames have run; returns whether it held.
    template <class Pred>
    bool StepUntil(Pred condition, int maxFrames) const {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }

  private:
    double frameSeconds_;
};

}  // namespace engine
