#pragma once
#include <algorithm>

#include "engine/core/Vec.h"

namespace engine {

class Transform;

// An axis-aligned rectangle in canvas (world) units: what clipping and hit tests compare points
// against. An empty rect (xMax < xMin or yMax < yMin) contains nothing.
struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    bool empty() const { return xMax < xMin || yMax < yMin; }
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // The overlap of two rects (empty when they do not meet).
    Rect Intersect(const Rect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    bool operator==(const Rect&) const = default;

    // The world-space bounds of a transform's rect (the box around its four corners).
    static Rect WorldBoundsOf(const Transform& t);
};

}  // namespace engine
