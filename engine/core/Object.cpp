#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref points at it
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;  // every Ref taken so far now reads null
    t.freeSlots.push_back(slot_);
    --t.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    HandleTable& t = Table();
    if (slot == 0 || slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
