#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// The set of live scene objects and the rules of their lifecycle: roots, deferred awakening of
// objects built together, start queues, the per-frame walks and deferred destruction.
class World {
  public:
    static World& Get();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> rootObjects() const;

    // Objects made between Begin and End are awoken and enabled together at the outermost End.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    void RequestDestroy(GameObject* object, double atGameTime);
    void RequestDestroy(Component* component);

    // Frame steps, called by Engine in order.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void ProcessDestroys();
    // Destroys every root that is not kept through scene loads, now.
    void DestroySceneObjects();
    // Destroys everything, now (tests and shutdown).
    void Clear();

    // Lifecycle plumbing used by GameObject and Component.
    void AddRoot(std::unique_ptr<GameObject> object);
    void MarkPersistent(GameObject* root) { root->persistent_ = true; }
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void OnComponentAttached(Component* c);
    void PropagateActivation(GameObject* object, bool nowActive);
    void SetComponentEnabled(Component* c, bool on);
    // Appends the enabled components below object in tree order, leaving out those not started yet
    // (when startedOnly) and those whose type is known to lack `lacking` (a Component::kNo* flag).
    void AppendTreeOrder(GameObject* object, std::vector<Ref<Component>>& out, bool startedOnly,
                         uint8_t lacking = 0) const;

  private:
    void Awaken(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void CallDisable(Component* c);

    std::vector<std::unique_ptr<GameObject>> roots_;
    int constructionDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    double fixedTime_ = 0;
};

}  // namespace engine
