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
    // Inline: asked many times a frame.
    static World& Get() {
        static World world;
        return world;
    }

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
    // Says that what AppendTreeOrder gives may have changed: an object added, moved, reordered,
    // activated or deactivated, a component added, enabled, disabled or started, or a type found to
    // lack an Update. The frame's walks are kept between frames until then.
    void OrderChanged() { ++orderVersion_; }
    // Moves on with every change OrderChanged is told of: what a cache of children, components or
    // their enabled state is kept by.
    uint64_t orderVersion() const { return orderVersion_; }
    // Appends the enabled components below object in tree order, leaving out those not started yet
    // (when startedOnly) and those whose type is known to lack `lacking` (a Component::kNo* flag).
    void AppendTreeOrder(GameObject* object, std::vector<Ref<Component>>& out, bool startedOnly,
                         uint8_t lacking = 0) const;

  private:
    // One walk's result, kept while the version it was made at is current.
    struct Order {
        uint64_t version = 0;
        bool made = false;
        std::vector<Ref<Component>> components;
    };
    // AppendTreeOrder of started components over every root with `lacking`, made anew only when the
    // order has changed. `order` is one of the two below, `lacking` its flag.
    const std::vector<Ref<Component>>& CurrentOrder(Order& order, uint8_t lacking);
    // What that walk gives, made from the live components of the types that may lack nothing of
    // `lacking`, put in tree order: a handful, where the tree has thousands of objects.
    void CollectOrder(uint8_t lacking, std::vector<Ref<Component>>& out);
    // The sort key of c's place in tree order (see CollectOrder), appended to keys; false when c
    // is not on the walk's way (an object on its path is inactive, or not in the tree).
    bool AppendTreeKey(const Component* c, std::vector<uint32_t>& keys) const;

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
    uint64_t orderVersion_ = 0;
    // The version at which every component waiting to start was found not ready, and how many.
    static constexpr uint64_t kNoVersion = ~uint64_t{0};
    uint64_t startsWaitAt_ = kNoVersion;
    size_t startsWaiting_ = 0;
    Order updateOrder_, fixedUpdateOrder_;
    // RunStarts' working lists, kept for their capacity.
    std::vector<Ref<Component>> startRun_, startKeep_;
    // CollectOrder's working lists, kept for their capacity.
    struct Keyed {
        Component* component;
        uint32_t at, length;  // its key in orderKeys_
    };
    std::vector<Keyed> ordered_;
    std::vector<uint32_t> orderKeys_;
    // The copies of the walks that a frame's updates and fixed updates run over, kept for their
    // capacity.
    std::vector<Ref<Component>> updateRun_, fixedRun_;
};

}  // namespace engine
