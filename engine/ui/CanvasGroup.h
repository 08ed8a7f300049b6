#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole subtree: alpha multiplies every graphic below; interactable false stops
// controls below from reacting; blocksRaycasts false lets hits pass through the subtree.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of every CanvasGroup from the object up to the root.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

}  // namespace engine
