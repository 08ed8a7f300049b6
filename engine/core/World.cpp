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

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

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
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : pending) {
            Component* c = ref.get();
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
    c->awoken_ = true;
    pendingStart_.push_back(ref);
    c->Awake();
    if (!ref)
        return;
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy() && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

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
        for (Component* c : g->components()) {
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
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Ref<Component>> keep;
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
    pendingStart_ = std::move(keep);
    // Nothing started and nothing changed: all of these wait for a change.
    startsWaitAt_ = orderVersion_ == versionBefore ? orderVersion_ : kNoVersion;
    startsWaiting_ = pendingStart_.size();
}

void World::AppendBothOrders(GameObject* object, std::vector<Ref<Component>>& updates,
                             std::vector<Ref<Component>>& fixedUpdates) const {
    if (!object->activeSelf_)
        return;
    for (auto& c : object->components_) {
        if (!c->enabled_ || !c->started_)
            continue;
        if (!Component::TypeLacks(c->typeIndex_, Component::kNoUpdate))
            updates.emplace_back(c.get());
        if (!Component::TypeLacks(c->typeIndex_, Component::kNoFixedUpdate))
            fixedUpdates.emplace_back(c.get());
    }
    for (auto& ch : object->children_)
        AppendBothOrders(ch.get(), updates, fixedUpdates);
}

const std::vector<Ref<Component>>& World::CurrentOrder(Order& order, uint8_t lacking) {
    auto current = [this](const Order& o) { return o.made && o.version == orderVersion_; };
    if (current(order))
        return order.components;
    Order& other = &order == &updateOrder_ ? fixedUpdateOrder_ : updateOrder_;
    order.components.clear();
    if (!current(other)) {
        // Both are out of date: one walk makes both.
        other.components.clear();
        const bool updates = &order == &updateOrder_;
        for (auto& r : roots_)
            AppendBothOrders(r.get(), updates ? order.components : other.components,
                             updates ? other.components : order.components);
        other.version = orderVersion_;
        other.made = true;
    } else {
        for (auto& r : roots_)
            AppendTreeOrder(r.get(), order.components, true, lacking);
    }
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
        object->destroyRequested_ = true;
    destroyObjects_.push_back({Ref<GameObject>(object), atGameTime});
}

void World::RequestDestroy(Component* component) {
    destroyComponents_.emplace_back(component);
}

void World::ProcessDestroys() {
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
        for (auto& g : due)
            if (g)
                DestroyNow(g.get());
    }
}

void World::DestroyNow(GameObject* object) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    object->destroyRequested_ = true;
    for (auto& g : subtree)
        if (g)
            for (Component* c : g->components())
                CallDisable(c);
    // Children first, each object's components in order.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (!*it)
            continue;
        for (Component* c : (*it)->components()) {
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
    roots_.clear();
    OrderChanged();
    RoutineScheduler::Get().Clear();
    pendingAwake_.clear();
    pendingStart_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    constructionDepth_ = 0;
    fixedTime_ = 0;
}

}  // namespace engine
