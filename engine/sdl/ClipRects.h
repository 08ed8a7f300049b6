#pragma once

namespace engine {

class GameObject;

// Which objects cut their children to a rect when drawn: the viewports of scroll views.
class ClipRects {
  public:
    // True when the object clips what is below it; the rect is set in canvas units.
    static bool ClipsChildren(const GameObject* object, float* x0, float* y0, float* x1, float* y1);
};

}  // namespace engine
