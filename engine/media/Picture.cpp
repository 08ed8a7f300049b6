/*
 * Makes filled pictures, taking negative sizes as zero, and blends a colour over one pixel,
 * ignoring positions outside the picture.
 */
#include "engine/media/Picture.h"

#include <algorithm>

namespace engine {

Picture::Picture(int width, int height, uint32_t fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Picture::blend(int x, int y, uint32_t rgba, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    float sa = ((rgba & 0xff) / 255.0f) * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0)
        return;
    uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float da = (d & 0xff) / 255.0f;
    // Colours are weighted by alpha, then divided by the resulting alpha to stay straight. Opaque
    // red at coverage 0.5 over opaque black: sa is 0.5, oa is 1, and red comes to 0.5, stored as
    // 128.
    float oa = sa + da * (1 - sa);
    auto ch = [&](int shift) {
        float s = ((rgba >> shift) & 0xff) / 255.0f;
        float dc = ((d >> shift) & 0xff) / 255.0f;
        float o = oa > 0 ? (s * sa + dc * da * (1 - sa)) / oa : 0;
        return static_cast<uint32_t>(std::clamp(o, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    d = (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | static_cast<uint32_t>(oa * 255.0f + 0.5f);
}

}  // namespace engine
