/*
 * Walks from an object up through its parents, intersecting the world bounds of enabled masks and
 * scroll viewports, and reports whether it found any.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

bool RectMask::ClipRectFor(const GameObject* object, Rect* out) {
    bool clipped = false;
    Rect clip;
    auto add = [&](const GameObject* g) {
        Rect r = Rect::WorldBoundsOf(g->transform());
        // The first rect is taken whole, since intersecting with the zero default would spoil it.
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    };
    for (const GameObject* g = object; g; g = g->parent()) {
        for (Component* c : g->components()) {
            if (!c->enabled())
                continue;
            if (ComponentCast<RectMask>(c)) {
                add(g);
            } else if (auto* scroll = ComponentCast<ScrollRect>(c)) {
                GameObject* view = scroll->viewportObject();
                // A scroll bar beside the viewport, though under the same ScrollRect, stays
                // unclipped.
                if (view && object->IsChildOf(view))
                    add(view);
            }
        }
    }
    if (clipped && out)
        *out = clip;
    return clipped;
}

}  // namespace engine
