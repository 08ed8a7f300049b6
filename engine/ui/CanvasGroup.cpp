/*
 * Answers what the groups on an object and its ancestors add up to, walking the parent chain on
 * every call with nothing cached. Disabled groups have no effect, and a null object gives the
 * defaults: 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1;
    for (const GameObject* g = object; g; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled())
                alpha *= group->alpha;
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable)
                return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->blocksRaycasts)
                return false;
    return true;
}

}  // namespace engine
