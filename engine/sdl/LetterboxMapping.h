#pragma once
#include "engine/core/Vec.h"

namespace engine {

// Maps between the reference canvas (origin bottom-left, y up) and an output of some pixel size
// (origin top-left, y down): the canvas is scaled to fit the output, centred, with bars on the two
// sides that are left over. Any output size keeps the whole canvas visible.
class LetterboxMapping {
  public:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    LetterboxMapping() : LetterboxMapping(1280, 720) {}
    LetterboxMapping(int outputWidth, int outputHeight, Vec2 canvasSize = {1280, 720});

    // Output pixels per canvas unit.
    float scale() const { return scale_; }
    // Left and top bar sizes in output pixels.
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // The canvas as a rect of whole output pixels.
    PixelRect viewport() const;

    Vec2 ToCanvas(Vec2 pixel) const;
    Vec2 ToPixel(Vec2 canvas) const;
    // True when an output pixel lies on the canvas (not on a bar).
    bool OnCanvas(Vec2 pixel) const;

  private:
    Vec2 canvas_;
    int outputWidth_, outputHeight_;
    float scale_, offsetX_, offsetY_;
};

}  // namespace engine
