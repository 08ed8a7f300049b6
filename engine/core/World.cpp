#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Every object of a subtree, parents before children, as handles that survive handlers' changes.
void CollectSubtree(GameObject* g, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(g);
    for (GameObject* c : g->children())
        CollectSubtree(c, out);
}

// A copy of an object's component list, safe to walk while handlers add components: on the
// stack for the usual few (objects are destroyed and deactivated by the thousand in a session).
class ComponentList {
  public:
    explicit ComponentList(const GameObject& g) {
        size_ = g.componentCount();
        Component** out = local_;
        if (size_ > kLocal) {
            heap_.resize(size_);
            out = heap_.data();
        }
        for (size_t i = 0; i < size_; ++i)
            out[i] = g.component(i);
    }
    Component** begin() { return size_ > kLocal ? heap_.data() : local_; }
    Component** end() { return begin() + size_; }

  private:
    static constexpr size_t kLocal = 16;
    Component* local_[kLocal];
    std::vector<Component*> heap_;
    size_t size_;
};

}  // namespace

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

void World::AddRoot(std::unique_ptr<GameObject> object) {
    OrderChanged();
    object->parent_ = nullptr;
    object->RefreshActiveInHierarchy();
    roots_.push_back(std::move(object));
}

// Passes ownership to the caller, so dropping the result destroys the object; null means it was
// not a root. The persistent mark is lost, so an object added back as a root must be marked again
// to survive scene loads.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
    if (it == roots_.end())
        return nullptr;
    OrderChanged();
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->persistent_ = false;
    return owned;
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0)
        return;
    while (!pendingAwake_.empty()) {
        // The batch is moved out first because an Awake may build more objects, and its own Begin
        // and End pair would then fill and drain pendingAwake_ during this loop.
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : pending) {
            Component* c = ref.get();
            // Components of inactive objects leave the queue unawoken; PropagateActivation awakens
            // them once their object turns active. The awoken_ test covers a component that was
            // queued twice.
            if (c && !c->awoken_ && c->owner_->activeInHierarchy())
                Awaken(c);
        }
    }
}

void World::OnComponentAttached(Component* c) {
    if (constructing()) {
        pendingAwake_.emplace_back(c);
    } else if (c->owner_->activeInHierarchy()) {
        Awaken(c);
    }
}

void World::Awaken(Component* c) {
    Ref<Component> ref(c);
    // Marked before Awake runs, so an activation change made by that handler cannot awaken the
    // component again. A disabled component is queued for Start too, and waits there until it is
    // enabled.
    c->awoken_ = true;
    pendingStart_.push_back(ref);
    c->Awake();
    if (!ref)
        return;
    // Awake may have switched the component off and on through SetComponentEnabled, which then has
    // already called OnEnable; enableCalled_ prevents a second call.
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy() && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

// Pairs each OnDisable with an earlier OnEnable. The flag drops before the handler runs, so a
// nested or repeated call does nothing.
void World::CallDisable(Component* c) {
    if (!c->enableCalled_)
        return;
    c->enableCalled_ = false;
    c->OnDisable();
}

void World::PropagateActivation(GameObject* object, bool nowActive) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    for (auto& g : subtree) {
        if (!g)
            continue;
        // A child that is itself inactive stays inactive whatever its parents do.
        if (g->activeInHierarchy() != nowActive)
            continue;
        for (Component* c : ComponentList(*g)) {
            Ref<Component> ref(c);
            if (nowActive) {
                if (!c->awoken_) {
                    if (constructing())
                        pendingAwake_.push_back(ref);
                    else
                        Awaken(c);
                } else if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
                    c->enableCalled_ = true;
                    c->OnEnable();
                }
            } else {
                CallDisable(c);
                // Routines end when their object is deactivated, as they do when it is destroyed.
                if (ref)
                    RoutineScheduler::Get().StopOwnedBy(c);
            }
        }
    }
}

void World::SetComponentEnabled(Component* c, bool on) {
    OrderChanged();
    c->enabled_ = on;
    // In these states only the flag is stored. Awaken or PropagateActivation reads it later and
    // calls OnEnable if it is on.
    if (!c->awoken_ || c->destroyed_ || !c->owner_->activeInHierarchy())
        return;
    if (on && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    } else if (!on) {
        CallDisable(c);
    }
}

void World::AppendTreeOrder(GameObject* object, std::vector<Ref<Component>>& out, bool startedOnly,
                            uint8_t lacking) const {
    // An object switched off cuts its whole subtree out of the walk.
    if (!object->activeSelf_)
        return;
    for (auto& c : object->components_)
        if (c->enabled_ && (!startedOnly || c->started_) && !Component::TypeLacks(c->typeIndex_, lacking))
            out.emplace_back(c.get());
    for (auto& ch : object->children_)
        AppendTreeOrder(ch.get(), out, startedOnly, lacking);
}

void World::RunStarts() {
    // Those kept waiting become ready only through a change that moves the order's version on; a
    // frame that follows none has nothing to start.
    if (startsWaitAt_ == orderVersion_ && pendingStart_.size() == startsWaiting_)
        return;
    const uint64_t versionBefore = orderVersion_;
    // The lists trade places with kept buffers rather than being made anew each time.
    std::vector<Ref<Component>>& pending = startRun_;
    std::vector<Ref<Component>>& keep = startKeep_;
    pending.swap(pendingStart_);
    pendingStart_.clear();
    keep.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_ || c->destroyed_)
            continue;
        if (!c->isActiveAndEnabled()) {
            keep.push_back(ref);
            continue;
        }
        c->started_ = true;
        OrderChanged();
        c->Start();
    }
    // Components made by a Start are started next frame, after those kept waiting for enabling.
    keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(keep);
    pending.clear();
    // Nothing started and nothing changed: all of these wait for a change.
    startsWaitAt_ = orderVersion_ == versionBefore ? orderVersion_ : kNoVersion;
    startsWaiting_ = pendingStart_.size();
}

bool World::AppendTreeKey(const Component* c, std::vector<uint32_t>& keys) const {
    // From the component up to its root, reversed at the end: its place among its object's
    // components after a 0, and above it each object's place among its siblings plus one. So an
    // object's components sort before its children's, and siblings in sibling order: the walk's order.
    const size_t start = keys.size();
    const GameObject* g = c->owner_;
    uint32_t index = 0;
    while (g->components_[index].get() != c)
        ++index;
    keys.push_back(index);
    keys.push_back(0);
    for (; g; g = g->parent_) {
        if (!g->activeSelf_)
            return false;
        const auto& siblings = g->parent_ ? g->parent_->children_ : roots_;
        uint32_t at = 0;
        while (at < siblings.size() && siblings[at].get() != g)
            ++at;
        if (at == siblings.size())
            return false;
        keys.push_back(at + 1);
    }
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end());
    return true;
}

void World::CollectOrder(uint8_t lacking, std::vector<Ref<Component>>& out) {
    // Most types are soon known to lack Update and FixedUpdate, so their components, however many,
    // are passed over without a look at the tree.
    ordered_.clear();
    orderKeys_.clear();
    const auto& live = Component::liveByType();
    for (size_t type = 1; type < live.size(); ++type) {
        if (live[type].empty() || Component::TypeLacks(type, lacking))
            continue;
        for (Component* c : live[type]) {
            if (!c->enabled_ || !c->started_)
                continue;
            const size_t at = orderKeys_.size();
            if (AppendTreeKey(c, orderKeys_))
                ordered_.push_back(
                    {c, static_cast<uint32_t>(at), static_cast<uint32_t>(orderKeys_.size() - at)});
            else
                orderKeys_.resize(at);
        }
    }
    const uint32_t* keys = orderKeys_.data();
    std::sort(ordered_.begin(), ordered_.end(), [keys](const Keyed& a, const Keyed& b) {
        return std::lexicographical_compare(keys + a.at, keys + a.at + a.length, keys + b.at,
                                            keys + b.at + b.length);
    });
    for (const Keyed& k : ordered_)
        out.emplace_back(k.component);
}

const std::vector<Ref<Component>>& World::CurrentOrder(Order& order, uint8_t lacking) {
    if (order.made && order.version == orderVersion_)
        return order.components;
    order.components.clear();
    CollectOrder(lacking, order.components);
    order.version = orderVersion_;
    order.made = true;
    return order.components;
}

void World::RunUpdates() {
    // A copy: what the updates change is seen from the next frame on, as with a walk made now. It
    // goes into a kept buffer, so a frame allocates nothing for it.
    const std::vector<Ref<Component>>& current = CurrentOrder(updateOrder_, Component::kNoUpdate);
    std::vector<Ref<Component>>& order = updateRun_;
    order.assign(current.begin(), current.end());
    for (auto& ref : order) {
        Component* c = ref.get();
        if (c && c->started_ && c->isActiveAndEnabled())
            c->Update();
    }
}

void World::RunFixedUpdates() {
    int steps = 0;
    std::vector<Ref<Component>>& order = fixedRun_;  // one walk serves every step of this frame
    order.clear();
    while (fixedTime_ + Time::fixedDeltaTime <= Time::time() + 1e-9 && steps < 20) {
        fixedTime_ += Time::fixedDeltaTime;
        // When no live type may have a FixedUpdate the steps only keep the fixed clock.
        if (steps++ == 0 && Component::fixedUpdateCandidates() > 0) {
            const std::vector<Ref<Component>>& current =
                CurrentOrder(fixedUpdateOrder_, Component::kNoFixedUpdate);
            order.assign(current.begin(), current.end());
        }
        for (auto& ref : order) {
            Component* c = ref.get();
            if (c && c->isActiveAndEnabled())
                c->FixedUpdate();
        }
    }
    if (steps == 20)
        fixedTime_ = Time::time();  // a long stall does not replay every step
}

void World::RequestDestroy(GameObject* object, double atGameTime) {
    if (atGameTime <= Time::time())
        object->MarkForDestroy();
    destroyObjects_.push_back({Ref<GameObject>(object), atGameTime});
}

void World::RequestDestroy(Component* component) {
    destroyComponents_.emplace_back(component);
}

void World::ProcessDestroys() {
    // OnDisable and OnDestroy may request more destruction, so rounds repeat until nothing is due.
    // After eight, what is left waits for the next call, so handlers that keep making requests
    // cannot hold up the frame forever.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<GameObject>> due;
        std::vector<DelayedDestroy> later;
        for (auto& d : destroyObjects_) {
            if (!d.object)
                continue;
            if (d.at <= Time::time() + 1e-9)
                due.push_back(d.object);
            else
                later.push_back(d);
        }
        destroyObjects_ = std::move(later);
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        if (due.empty() && comps.empty())
            return;
        for (auto& c : comps)
            if (c)
                DestroyComponentNow(c.get());
        // An object may be listed twice or have gone with a parent destroyed earlier in this
        // round; its handle is then empty.
        for (auto& g : due)
            if (g)
                DestroyNow(g.get());
    }
}

void World::DestroyNow(GameObject* object) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    object->MarkForDestroy();
    for (auto& g : subtree)
        if (g)
            for (Component* c : ComponentList(*g))
                CallDisable(c);
    // Children first, each object's components in order.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (!*it)
            continue;
        for (Component* c : ComponentList(**it)) {
            Ref<Component> ref(c);
            if (c->destroyed_)
                continue;
            c->destroyed_ = true;
            if (c->awoken_)
                c->OnDestroy();
            if (ref)
                RoutineScheduler::Get().StopOwnedBy(c);
        }
    }
    RoutineScheduler::Get().Sweep();
    Ref<GameObject> alive(object);
    if (!alive)
        return;
    if (GameObject* p = object->parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [object](auto& c) { return c.get() == object; });
        if (it != sib.end()) {
            OrderChanged();
            auto owned = std::move(*it);
            sib.erase(it);
        }
    } else {
        auto owned = TakeRoot(object);
    }
}

void World::DestroyComponentNow(Component* c) {
    // Each handler below may free the component, so the handle is tested after them before c is
    // used again.
    Ref<Component> ref(c);
    CallDisable(c);
    if (!ref)
        return;
    if (!c->destroyed_) {
        c->destroyed_ = true;
        if (c->awoken_)
            c->OnDestroy();
    }
    if (!ref)
        return;
    RoutineScheduler::Get().StopOwnedBy(c);
    // Destroying a routine's frame runs the destructors of its locals, which can have effects of
    // their own; hence one more test of the handle.
    RoutineScheduler::Get().Sweep();
    if (!ref)
        return;
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        OrderChanged();
        auto owned = std::move(*it);
        list.erase(it);
    }
}

void World::DestroySceneObjects() {
    // Listed as handles first because DestroyNow edits roots_, and a handler may destroy another
    // object in the list.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_)
            doomed.emplace_back(r.get());
    for (auto& g : doomed)
        if (g)
            DestroyNow(g.get());
}

void World::Clear() {
    std::vector<Ref<GameObject>> all;
    for (auto& r : roots_)
        all.emplace_back(r.get());
    for (auto& g : all)
        if (g)
            DestroyNow(g.get());
    // Takes any roots that handlers added during the loop above.
    roots_.clear();
    // Makes the cached walks and the version recorded by RunStarts out of date, so neither needs
    // its own reset here.
    OrderChanged();
    RoutineScheduler::Get().Clear();
    // The queues are emptied after the destruction, since handlers may have added to them while it
    // ran.
    pendingAwake_.clear();
    pendingStart_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    constructionDepth_ = 0;
    fixedTime_ = 0;
}

}  // namespace engine
