#pragma once
#include <cstdint>

#include "engine/sdl/LetterboxMapping.h"

union SDL_Event;

namespace engine {

// Turns SDL events into the engine's input: one pointer (the mouse, or the first finger down;
// other fingers and the mouse events SDL makes up from touches are ignored) in canvas units,
// Escape and the phone back key as the back key, typed text and the wheel for the focused field
// and the scroll view under the pointer.
class SdlInput {
  public:
    // What the window must do after an event.
    struct Result {
        bool quit = false;
        bool toggleFullScreen = false;
        bool redraw = false;
    };

    // mapping: the canvas in the output's pixels; pixelsPerPoint: output pixels per window
    // coordinate (more than 1 on high-density displays).
    Result Handle(const SDL_Event& event, const LetterboxMapping& mapping, float pixelsPerPointX,
                  float pixelsPerPointY, int windowWidth, int windowHeight);
    bool pointerDown() const { return mouseDown_ || fingerDown_; }

  private:
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    Vec2 lastCanvas_{};
};

}  // namespace engine
