/*
 * Sets up the mapping from design units to pixels that the painting templates rely on.
 */
#include "art/Canvas.h"

namespace art {

Canvas::Canvas(int pixelWidth, int pixelHeight, float designWidth, float designHeight)
    : picture_(pixelWidth, pixelHeight, 0), designW_(designWidth), designH_(designHeight) {
    // A design size of zero or less falls back to a scale of 1 instead of dividing by zero.
    sx_ = designWidth > 0 ? static_cast<float>(picture_.width()) / designWidth : 1;
    sy_ = designHeight > 0 ? static_cast<float>(picture_.height()) / designHeight : 1;
    // A stretched canvas uses the mean scale for edge widths.
    float s = std::sqrt(std::max(sx_ * sy_, 1e-6f));
    unit_ = 1.0f / s;
    // Half a tile's diagonal in design units: at 100 pixels per unit, hypot(0.04, 0.04) = 0.057.
    tileReach_ = std::hypot(kTile / 2.0f / sx_, kTile / 2.0f / sy_);
}

Canvas Canvas::FitHeight(int pixelWidth, int pixelHeight) {
    // Raising sizes to at least 1 keeps the aspect division defined.
    float h = static_cast<float>(std::max(1, pixelHeight));
    return Canvas(pixelWidth, pixelHeight, static_cast<float>(std::max(1, pixelWidth)) / h, 1.0f);
}

Canvas Canvas::FitShorter(int pixelWidth, int pixelHeight) {
    float w = static_cast<float>(std::max(1, pixelWidth)), h = static_cast<float>(std::max(1, pixelHeight));
    float m = std::min(w, h);
    return Canvas(pixelWidth, pixelHeight, w / m, h / m);
}

}  // namespace art
