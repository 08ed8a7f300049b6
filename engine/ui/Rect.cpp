/*
 * Maps the four corners of a transform's rect to world space and takes the extremes on each axis,
 * so a 10 x 10 rect turned by 45 degrees gives a box about 14.1 wide.
 */
#include "engine/ui/Rect.h"

#include "engine/core/Transform.h"

namespace engine {

Rect Rect::WorldBoundsOf(const Transform& t) {
    Affine2 m = t.LocalToWorld();
    Vec2 s = t.size();
    float x0 = -t.pivot.x * s.x, y0 = -t.pivot.y * s.y;
    Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0 + s.x, y0}), m.Apply({x0, y0 + s.y}),
                       m.Apply({x0 + s.x, y0 + s.y})};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        r.xMin = std::min(r.xMin, c.x);
        r.yMin = std::min(r.yMin, c.y);
        r.xMax = std::max(r.xMax, c.x);
        r.yMax = std::max(r.yMax, c.y);
    }
    return r;
}

}  // namespace engine
