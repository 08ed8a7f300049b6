#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// A handle to a started routine, for StopCoroutine and for asking whether it still runs.
struct Coroutine {
    uint64_t id = 0;
    bool running() const;
    explicit operator bool() const { return id != 0; }
};

// A behaviour attached to a scene object. The engine calls, in this order: Awake once, when the
// object is active for the first time (after the whole template or scene it came with is built);
// OnEnable / OnDisable as it becomes active-and-enabled or stops being so; Start before its first
// Update; Update every frame; FixedUpdate every 0.02 s of game time; OnDestroy when destroyed.
// Most components have no Update or FixedUpdate: the base versions, when first called, tell the
// engine that the component's type has none, and the frame stops calling them for that type (and
// stops walking the tree for fixed updates when no live type has one). So an override must never
// call Component::Update or Component::FixedUpdate.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait, then from the frame loop. It ends when it
    // returns, when stopped, when this component is destroyed or its object deactivated.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    // A small number that names the most derived type of this component, given when it is attached.
    size_t typeIndex() const { return typeIndex_; }
    static size_t TypeIndexOf(const std::type_info& type);

    // What the engine has learnt of a component type: it has no Update, or no FixedUpdate.
    static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2;
    static bool TypeLacks(size_t typeIndex, uint8_t flag) {
        return typeIndex < typeFlags_.size() && (typeFlags_[typeIndex] & flag) != 0;
    }
    // Live components whose type may still have a FixedUpdate.
    static int fixedUpdateCandidates() { return fixedCandidates_; }
    // Every attached component of each type, by type index (for FindObjectsOfType).
    static const std::vector<std::vector<Component*>>& liveByType() { return liveByType_; }

  protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;
    static void MarkTypeLacks(size_t typeIndex, uint8_t flag);
    static void AddLive(Component* c);
    static void RemoveLive(Component* c);
    static inline std::vector<uint8_t> typeFlags_;
    // The attached components of each type, in no particular order (swap-removed).
    static inline std::vector<std::vector<Component*>> liveByType_;
    static inline int fixedCandidates_ = 0;

    GameObject* owner_ = nullptr;
    size_t typeIndex_ = 0;
    size_t liveSlot_ = 0;  // position in liveByType_[typeIndex_]
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran last (so OnDisable is owed)
    bool destroyed_ = false;     // OnDestroy ran
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
// Inline: the frame's steps ask these of every component and layout group they pass.
inline Transform& Component::transform() const {
    return owner_->transform();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}
}  // namespace engine

namespace engine {
// Every live component that is a T, whatever object it is on, in no particular order; with
// includeInactive false only those on active objects. Cheaper than a walk of the whole tree.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& list : Component::liveByType()) {
        if (list.empty() || !ComponentCast<T>(list.front()))
            continue;
        for (Component* c : list)
            if (includeInactive || c->gameObject()->activeInHierarchy())
                out.push_back(ComponentCast<T>(c));
    }
    return out;
}
}  // namespace engine
