#pragma once
#include <string>

namespace engine {

// Program-wide run settings that the game sets and the backend honours.
class Application {
  public:
    // Frames per second the frame loop aims for; 0 or less means as fast as the display allows.
    static inline int targetFrameRate = 60;
    static inline bool runInBackground = true;
    // Whether the screen is kept from dimming and locking while the program runs.
    static inline bool screenNeverSleeps = false;
    // Whether a second finger may take the pointer while one is down. The event system follows one
    // pointer; with this off every finger after the first is ignored until the first is lifted.
    static inline bool multiTouchEnabled = false;
    // Asked by the game; the frame loop ends after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() {
        targetFrameRate = 60;
        screenNeverSleeps = false;
        multiTouchEnabled = false;
        quitRequested_ = false;
    }
    static inline std::string version = "0.1.0";

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
