#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

// The root of a user-interface tree: a rect of the reference canvas size (1280 x 720, landscape),
// pivot at its bottom-left corner, so canvas units are world units with the origin bottom-left and
// y up. The backend scales the canvas to the window (letterboxed). Canvases draw in sortingOrder,
// then in tree order; everything below a canvas draws in tree order (later siblings on top).
class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceSize{1280, 720};
    int sortingOrder = 0;

    // Makes a root object with a Canvas sized and placed as above.
    static GameObject* CreateRoot(const std::string& name, int sortingOrder = 0);
    // The objects of every active top-level canvas (a Canvas with no Canvas above it), in drawing
    // order: by sortingOrder, then tree order. What the renderer draws and the event system hit-tests.
    static std::vector<GameObject*> CanvasesInDrawOrder();
};

}  // namespace engine
