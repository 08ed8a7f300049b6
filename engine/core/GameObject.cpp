/*
 * Builds and edits the scene tree, in which a parent's children or the world's roots own an object
 * and parent_ is the raw link back up. Reparenting, reordering, attaching and switching activity
 * tell the world through OrderChanged. A change of activity first refreshes the cached flags down
 * the subtree and then, if this object's effective state flipped, has the world propagate it.
 * Destruction is handed to the world as a request instead of being done on the spot.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(const std::string& n) : name(n) {}

GameObject::~GameObject() {
    // The components, then the children, as the members would go, but while this object still
    // counts as marked: what they do as they go sees it as before.
    components_.clear();
    children_.clear();
    if (destroyRequested_)
        --markedForDestroy_;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // A new object starts with activeSelf_ true, so the parent's flag alone decides: under an
        // inactive parent it starts inactive.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
        World::Get().OrderChanged();
    } else {
        World::Get().AddRoot(std::move(obj));
    }
    return raw;
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // A child's flag depends only on its own activeSelf_ and on this flag, so when this one is
    // unchanged the subtree below is already right.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    for (auto& c : children_)
        c->RefreshActiveInHierarchy();
}

bool GameObject::MarkedHereOrAbove() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->destroyRequested_)
            return true;
    return false;
}

void GameObject::MarkForDestroy() {
    // The destructor lowers the count once per object, so counting an object twice would keep
    // markedForDestroy_ above zero and make destroyRequested walk the parents from then on.
    if (destroyRequested_)
        return;
    destroyRequested_ = true;
    ++markedForDestroy_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    World::Get().OrderChanged();
    RefreshActiveInHierarchy();
    bool after = activeInHierarchy();
    // Switching on an object under an inactive parent leaves both readings false, so nothing is
    // propagated.
    if (before != after)
        World::Get().PropagateActivation(this, after);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this)
            return;  // never under itself
    // Read before parent_ changes, so that SetPosition below can restore the place held under the
    // old parent.
    Vec3 world = transform_.position();
    bool before = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
        // From here until push_back or AddRoot, self alone owns the object; erasing the slot
        // without this move would delete it.
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = World::Get().TakeRoot(this);
    }
    parent_ = newParent;
    World::Get().OrderChanged();
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        persistent_ = false;
    } else {
        World::Get().AddRoot(std::move(self));
    }
    RefreshActiveInHierarchy();
    if (worldPositionStays)
        transform_.SetPosition(world);
    bool after = activeInHierarchy();
    if (before != after)
        World::Get().PropagateActivation(this, after);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

int GameObject::siblingIndex() const {
    if (!parent_) {
        auto& roots = World::Get().roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this)
                return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& sib = parent_->children_;
    int from = siblingIndex();
    // The list holds at least this object, so the upper bound is never below zero, as std::clamp
    // requires.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == index)
        return;
    World::Get().OrderChanged();
    auto self = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    sib.insert(sib.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0);
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name != head)
            continue;
        if (slash == std::string::npos)
            return c.get();
        // A failed descent doesn't end the search: for "a/b", when the first child named a has no
        // b, the next child named a is tried.
        if (GameObject* found = c->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor)
            return true;
    return false;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        out.push_back(c.get());
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    const Component& attached = *c;
    // typeid on a reference to a polymorphic object gives its dynamic type, the key under which
    // ComponentCast remembers its answers.
    c->typeIndex_ = Component::TypeIndexOf(typeid(attached));
    Component::AddLive(c.get());
    Component* raw = c.get();
    // Room for the usual few at once, rather than growing one by one as a template adds them.
    if (components_.capacity() == 0)
        components_.reserve(4);
    components_.push_back(std::move(c));
    World::Get().OrderChanged();
    World::Get().OnComponentAttached(raw);
}

GameObject* Instantiate(const Template& tmpl, GameObject* parent) {
    World& w = World::Get();
    w.BeginConstruction();
    // An empty template gives a null root, yet EndConstruction still follows, so the pair stays
    // balanced.
    GameObject* root = tmpl ? tmpl(parent) : nullptr;
    w.EndConstruction();
    return root;
}

void Destroy(GameObject* object, double delaySeconds) {
    if (!object)
        return;
    World::Get().RequestDestroy(object, Time::time() + std::max(0.0, delaySeconds));
}

void Destroy(Component* component) {
    if (component)
        World::Get().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    GameObject* root = object;
    while (root->parent())
        root = root->parent();
    World::Get().MarkPersistent(root);  // a child is kept with its root
}

}  // namespace engine
