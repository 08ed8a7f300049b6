#pragma once
#include <string>

namespace engine {

// Program-wide run settings that the game sets and the backend honours.
class Application {
  public:
    // Frames per second the frame loop aims for; 0 or less means as fast as the display allows.
    static inline int targetFrameRate = 60;
    static inline bool runInBackground = true;
    // Asked by the game; the frame loop ends after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() {
        targetFrameRate = 60;
        quitRequested_ = false;
    }
    static inline std::string version = "0.1.0";

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
