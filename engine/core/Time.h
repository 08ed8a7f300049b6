#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Game time runs under timeScale (0 pauses it); real time always runs. The frame
// loop advances it once per frame with the real duration of that frame: measured by the program,
// chosen by tests (a manual clock), so tests never sleep.
class Time {
  public:
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return frameCount_; }
    static constexpr double fixedDeltaTime = 0.02;
    // Game time is not advanced by more than this in one frame (a stall does not skip animations).
    static constexpr double maximumDeltaTime = 1.0 / 3.0;

    // Starts a new frame that lasted realSeconds; called by the frame loop only.
    static void Advance(double realSeconds);
    static void Reset();

  private:
    static inline double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
};

}  // namespace engine
