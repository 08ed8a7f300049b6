#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

namespace engine {

// What the event system knows about the pointer when it calls a handler. Positions are in canvas
// units of the 1280 x 720 reference canvas (origin bottom-left, y up), which is also world space.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    Ref<GameObject> pointerPress;  // the object that received the press
    Ref<GameObject> pointerDrag;   // the object being dragged, if any
    Ref<GameObject> pointerEnter;  // the top-most hit object under the pointer
    bool dragging = false;
};

}  // namespace engine
