#include "engine/sdl/SpriteShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

SpriteShape SpriteShape::Of(const uint32_t* rgba, int w, int h) {
    SpriteShape shape;
    if (!rgba || w <= 0 || h <= 0)
        return shape;
    // Distances in half pixels from the centre, squared.
    long long reach = 0;
    int inset = 0;
    for (int y = 0; y < h; ++y) {
        const long long dy = std::abs(2 * y + 1 - h) + 1;
        const int rowInset = std::min(y, h - 1 - y);
        const uint32_t* row = rgba + static_cast<size_t>(y) * w;
        // Along a row the farthest pixel painted is its first or its last.
        int first = 0, last = w - 1;
        while (first < w && (row[first] & 0xff) == 0)
            ++first;
        while (last > first && (row[last] & 0xff) == 0)
            --last;
        if (first < w)
            for (int x : {first, last}) {
                const long long dx = std::abs(2 * x + 1 - w) + 1;
                reach = std::max(reach, dx * dx + dy * dy);
            }
        // A pixel not opaque moves the inset only where it lies deeper than the inset found so far:
        // in this row's middle, which in most rows of most pictures is opaque throughout.
        if (rowInset < inset)
            continue;
        uint32_t all = 0xff;
        for (int x = inset; x < w - inset; ++x)
            all &= row[x];
        if ((all & 0xff) == 0xff)
            continue;
        for (int x = inset; x < w - inset; ++x)
            if ((row[x] & 0xff) != 0xff)
                inset = std::max(inset, std::min({x, w - 1 - x, rowInset}) + 1);
    }
    shape.reach = static_cast<float>(std::sqrt(static_cast<double>(reach)) / 2);
    shape.opaqueInset = 2 * inset < std::min(w, h) ? inset : -1;
    return shape;
}

FrameDamage::Box SpriteShape::ReachBox(float cx, float cy, float scale) const {
    // Bilinear sampling reaches a pixel and a half further out, and an output pixel's corner lies
    // 0.71 pixels from its centre.
    const float r = (reach + 1.5f) * scale + 2;
    if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy) || r > 1e7f || std::fabs(cx) > 1e7f ||
        std::fabs(cy) > 1e7f)
        return {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
    return {static_cast<int>(std::floor(cx - r)), static_cast<int>(std::floor(cy - r)),
            static_cast<int>(std::ceil(cx + r)), static_cast<int>(std::ceil(cy + r))};
}

FrameDamage::Box SpriteShape::OpaqueCore(const FrameDamage::Box& copy) const {
    if (opaqueInset < 0)
        return {};
    FrameDamage::Box core{copy.x0 + opaqueInset, copy.y0 + opaqueInset, copy.x1 - opaqueInset,
                          copy.y1 - opaqueInset};
    return core.empty() ? FrameDamage::Box{} : core;
}

}  // namespace engine
