/*
 * Gives each object a handle table slot and retires it on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() {
    if (freeSlots_.empty()) {
        slot_ = static_cast<uint32_t>(slots_.size());
        slots_.push_back(ObjectSlot{});
    } else {
        // A reused slot keeps its raised generation, so Refs to its former object stay null.
        slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot_].object = this;
    generation_ = slots_[slot_].generation;
    ++live_;
}

Object::~Object() {
    ObjectSlot& s = slots_[slot_];
    s.object = nullptr;
    ++s.generation;  // every Ref taken so far now reads null
    freeSlots_.push_back(slot_);
    --live_;
}

}  // namespace engine
