/*
 * Builds canvas roots and lists the top-level ones in drawing order. The list is gathered afresh
 * from the world's root objects on each call, so nothing has to be registered or kept in step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Finds the first active Canvas on each path down from g (nested canvases draw with their parent).
void CollectTopLevel(GameObject* g, std::vector<Canvas*>& out) {
    // activeSelf is enough here: the walk comes down from the roots, so an inactive ancestor has
    // already ended it.
    if (!g->activeSelf())
        return;
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        // Stopping here keeps nested canvases out of the list; a disabled Canvas does not stop the
        // walk.
        return;
    }
    for (int i = 0; i < g->childCount(); ++i)
        CollectTopLevel(g->child(i), out);
}

}  // namespace

GameObject* Canvas::CreateRoot(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    Transform& t = root->transform();
    t.pivot = {0, 0};
    t.sizeDelta = kReferenceSize;
    t.localPosition = {};
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return root;
}

std::vector<GameObject*> Canvas::CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (GameObject* root : World::Get().rootObjects())
        CollectTopLevel(root, canvases);
    // The sort must be stable: canvases with equal sortingOrder keep the tree order they were
    // collected in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<GameObject*> out;
    out.reserve(canvases.size());
    for (Canvas* c : canvases)
        out.push_back(c->gameObject());
    return out;
}

}  // namespace engine
