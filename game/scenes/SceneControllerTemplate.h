#pragma once
#include "engine/core/GameObject.h"

// The scene controller's tree: its own canvas above every scene (below the toasts) holding the
// controller, its background and table pictures, and the loading cover with its turning ring.
class SceneControllerTemplate {
  public:
    static constexpr int kSortingOrder = 20000;

    // Makes the controller when there is none (the first scene of a run makes it); it then lives
    // through every scene load. Returns the controller's object.
    static engine::GameObject* Ensure();
    static engine::GameObject* Build();
};
