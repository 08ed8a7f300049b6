#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/SdlWindow.h"

namespace engine {

class FontSystem;
class SdlAudio;
class SdlInput;
class SdlRenderer;

// The SDL2 backend of the program: opens the window, finds the fonts, opens the sound device, and
// hooks into the frame: SDL's events are read in the input step, the scene is drawn and presented
// in the draw step (only when something on screen changed). The screen is kept awake.
class SdlBackend {
  public:
    using Clock = std::chrono::steady_clock;

    // The error Install gives when the settings need a display and SDL found none.
    static constexpr const char* kNoDisplay = "no display";

    // False (and why) when SDL or the window cannot start; a missing font or sound device only
    // costs text or sound.
    static bool Install(const SdlWindow::Settings& settings, std::string* error);
    static void Uninstall();
    static bool installed();
    // Whether the window is shown on a display (not SDL's dummy or offscreen driver).
    static bool onDisplay();

    static SdlWindow* window();
    // When the first frame was presented, if one was.
    static std::optional<Clock::time_point> firstPresent();
    static int framesPresented();
    // Whether the sound device opened; none until it has been tried (the frame after the first).
    static std::optional<bool> soundOpen();
    static int framesSkipped();
    // Called once, right after the first frame with something in it reaches the window (before
    // the frame loop waits for the next frame), so that it can be told at the moment it happens.
    static inline std::function<void()> onFirstPresent;
    // How many entries and bytes each of the drawing caches holds, on one line (for --stats).
    static std::string CacheReport();

  private:
    static void PumpEvents();
    static void DrawFrame();
    static void Present(const SdlRenderer& renderer);

    struct State;
    static State* state_;
};

}  // namespace engine
