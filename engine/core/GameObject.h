#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

// What ComponentCast has learnt of each dynamic type, by the component's type index: the pointer
// adjustment from C to T, or that it is no T. Constant-initialized, so reading it needs no guard.
template <class T, class C>
struct ComponentCastTable {
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN, kUnknown = PTRDIFF_MAX;
    static inline std::vector<std::ptrdiff_t> offsets;

    // The first cast of a dynamic type (or of a component not attached yet): the library's.
    [[gnu::noinline]] static T* Learn(C* c) {
        const size_t index = c->typeIndex();
        T* t = dynamic_cast<T*>(c);
        if (index == 0)
            return t;  // not attached yet: no type index
        if (index >= offsets.size())
            offsets.resize(index + 1, kUnknown);
        offsets[index] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
        return t;
    }
};

// A dynamic_cast from a component to T whose answer is remembered per dynamic type: the frame asks
// GetComponent many times, and the library's dynamic_cast compares type names as strings. The
// pointer adjustment is the same for every object of one dynamic type (no virtual bases here).
template <class T, class C>
inline T* ComponentCast(C* c) {
    using Table = ComponentCastTable<T, C>;
    if (!c)
        return nullptr;
    const size_t index = c->typeIndex();
    if (index != 0 && index < Table::offsets.size()) {
        const std::ptrdiff_t offset = Table::offsets[index];
        if (offset != Table::kUnknown)
            return offset == Table::kNotA ? nullptr
                                          : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    return Table::Learn(c);
}

// A node of the scene tree: a name, a tag, an active flag, a transform, ordered children (the
// sibling index is the drawing and layout order) and components. It owns its children and
// components; the world owns the roots. Create objects with Create or Instantiate, remove them
// with Destroy.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    // Makes an object under parent, or a root of the current scene when parent is null.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);

    std::string name;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept up to date by SetActive and SetParent, since the frame asks it of every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True once Destroy has been asked for this object or one of its parents. Asked of cards and
    // groups many times a frame, and almost always false: while no live object is marked, no
    // parents are looked at.
    bool destroyRequested() const { return markedForDestroy_ != 0 && MarkedHereOrAbove(); }

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null for an index out of range. Inline: the layout and the bots walk children by index.
    GameObject* child(int index) const {
        return index < 0 || index >= childCount() ? nullptr : children_[static_cast<size_t>(index)].get();
    }
    // A copy of the children, safe to walk while handlers add or remove objects.
    std::vector<GameObject*> children() const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The first child with this name; a path "a/b" walks down.
    GameObject* FindChild(const std::string& path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()))
                return t;
        return nullptr;
    }
    // Whether any component satisfies pred (called with a Component*), without copying the list.
    template <class Pred>
    bool AnyComponent(Pred pred) const {
        for (auto& c : components_)
            if (pred(c.get()))
                return true;
        return false;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()))
                out.push_back(t);
        return out;
    }
    // Depth first, this object first, children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (auto& ch : children_)
            if (T* t = ch->template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>())
                return t;
        return nullptr;
    }
    std::vector<Component*> components() const;
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t index) const { return components_[index].get(); }

  private:
    friend class World;
    friend class Component;
    explicit GameObject(const std::string& name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()))
                out.push_back(t);
        for (auto& ch : children_)
            ch->template CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Recomputes the cached flag of this object and, where it changed, of its children.
    void RefreshActiveInHierarchy();

    bool MarkedHereOrAbove() const;
    // Marks this object as asked to be destroyed (once).
    void MarkForDestroy();

    // Live objects marked by MarkForDestroy.
    static inline size_t markedForDestroy_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;  // survives scene loads (roots only)
};

// Builds an object tree under a parent and returns its root: what a scene editor's template is.
using Template = std::function<GameObject*(GameObject* parent)>;

// Builds the template; the new objects are awoken and enabled together once it has returned.
GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
// Destroys at the end of this frame, or on the first frame end at or after delaySeconds of game time.
void Destroy(GameObject* object, double delaySeconds = 0);
void Destroy(Component* component);
// Keeps a root object (and its children) through scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
