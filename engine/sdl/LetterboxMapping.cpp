/*
 * Fits the canvas into the output with one scale and two bar offsets, set in the constructor and
 * used by every conversion. ToCanvas and ToPixel are inverses, and both flip y.
 */
#include "engine/sdl/LetterboxMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

LetterboxMapping::LetterboxMapping(int outputWidth, int outputHeight, Vec2 canvasSize)
    : canvas_(canvasSize), outputWidth_(std::max(1, outputWidth)), outputHeight_(std::max(1, outputHeight)) {
    // The smaller ratio fits both sides: 1280 x 720 in 1920 x 1200 gives 1.5, not 1.67, and top
    // and bottom bars of 60.
    scale_ = std::min(outputWidth_ / canvas_.x, outputHeight_ / canvas_.y);
    // Floored so that the canvas starts on a whole pixel.
    offsetX_ = std::floor((outputWidth_ - canvas_.x * scale_) / 2);
    offsetY_ = std::floor((outputHeight_ - canvas_.y * scale_) / 2);
}

LetterboxMapping::PixelRect LetterboxMapping::viewport() const {
    // Rounded inwards never loses more than a pixel, and never reaches past the output.
    int w = std::min(outputWidth_ - static_cast<int>(offsetX_),
                     static_cast<int>(std::lround(canvas_.x * scale_)));
    int h = std::min(outputHeight_ - static_cast<int>(offsetY_),
                     static_cast<int>(std::lround(canvas_.y * scale_)));
    return {static_cast<int>(offsetX_), static_cast<int>(offsetY_), w, h};
}

Vec2 LetterboxMapping::ToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX_) / scale_, canvas_.y - (pixel.y - offsetY_) / scale_};
}

Vec2 LetterboxMapping::ToPixel(Vec2 canvas) const {
    return {offsetX_ + canvas.x * scale_, offsetY_ + (canvas_.y - canvas.y) * scale_};
}

bool LetterboxMapping::OnCanvas(Vec2 pixel) const {
    Vec2 c = ToCanvas(pixel);
    // The canvas's far edges count as on it.
    return c.x >= 0 && c.y >= 0 && c.x <= canvas_.x && c.y <= canvas_.y;
}

}  // namespace engine
