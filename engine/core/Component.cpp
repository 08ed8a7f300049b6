#include "engine/core/Component.h"

#include <unordered_map>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    // Index 0 means never attached, so there is no list entry to take out.
    if (typeIndex_ != 0)
        RemoveLive(this);
}

void Component::Update() {
    MarkTypeLacks(typeIndex_, kNoUpdate);
}

void Component::FixedUpdate() {
    MarkTypeLacks(typeIndex_, kNoFixedUpdate);
}

void Component::MarkTypeLacks(size_t typeIndex, uint8_t flag) {
    if (typeIndex == 0)
        return;
    if (typeFlags_.size() <= typeIndex)
        typeFlags_.resize(typeIndex + 1, 0);
    if (typeFlags_[typeIndex] & flag)
        return;
    typeFlags_[typeIndex] |= flag;
    World::Get().OrderChanged();
    // AddLive counted each live component of this type, so they leave the count together: with
    // three live it drops by three, and RemoveLive later skips them.
    if (flag == kNoFixedUpdate && typeIndex < liveByType_.size())
        fixedCandidates_ -= static_cast<int>(liveByType_[typeIndex].size());
}

void Component::AddLive(Component* c) {
    if (liveByType_.size() <= c->typeIndex_)
        liveByType_.resize(c->typeIndex_ + 1);
    auto& list = liveByType_[c->typeIndex_];
    c->liveSlot_ = list.size();
    list.push_back(c);
    if (!TypeLacks(c->typeIndex_, kNoFixedUpdate))
        ++fixedCandidates_;
}

void Component::RemoveLive(Component* c) {
    auto& list = liveByType_[c->typeIndex_];
    // The last entry fills the gap: removing A from A, B, C leaves C, B, with C's slot now 0.
    // Removing the last entry assigns it to itself before the pop.
    list[c->liveSlot_] = list.back();
    list[c->liveSlot_]->liveSlot_ = c->liveSlot_;
    list.pop_back();
    if (!TypeLacks(c->typeIndex_, kNoFixedUpdate))
        --fixedCandidates_;
}

size_t Component::TypeIndexOf(const std::type_info& type) {
    // Index 0 is never given, so a component not attached yet matches no cached answer wrongly:
    // it is simply looked up the slow way each time.
    static std::vector<const std::type_info*> types{nullptr};
    // Every component attached asks this: first by the type_info's address, then, for an address
    // not seen yet, by comparing types (which may compare names as strings).
    static std::unordered_map<const std::type_info*, size_t> byAddress;
    if (auto it = byAddress.find(&type); it != byAddress.end())
        return it->second;
    size_t index = 1;
    while (index < types.size() && *types[index] != type)
        ++index;
    if (index == types.size())
        types.push_back(&type);
    byAddress.emplace(&type, index);
    return index;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    World::Get().SetComponentEnabled(this, on);
}

Coroutine Component::StartCoroutine(Routine routine) {
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine c) {
    if (c)
        RoutineScheduler::Get().Stop(c.id);
}

void Component::StopAllCoroutines() {
    RoutineScheduler::Get().StopOwnedBy(this);
}

}  // namespace engine
