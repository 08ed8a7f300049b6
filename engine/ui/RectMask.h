#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Clips everything below its object (and the object itself) to its object's rect: graphics are drawn
// only inside it and pointer hits outside it do not reach them. A ScrollRect clips its content to its
// viewport the same way without needing this component.
class RectMask : public Component {
  public:
    // The world-space rect that an object's drawing and hits are clipped to: the overlap of the rects
    // of every enabled RectMask on the object or above it, and of the viewport of every enabled
    // ScrollRect the object sits in. Returns false (out untouched) when nothing clips the object.
    // The renderer calls it per graphic (or tracks the same rule while walking the tree) and sets its
    // clip rectangle to *out; an empty *out means the object is not drawn at all.
    static bool ClipRectFor(const GameObject* object, Rect* out);
};

}  // namespace engine
