#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One entry of the handle table: the live object in it and the generation that Refs must match.
struct ObjectSlot {
    class Object* object = nullptr;
    uint32_t generation = 1;
};

// Base of everything that lives in a scene (objects and components). Each instance owns a slot in a
// handle table so that Ref<T> can tell, at use, whether the instance is still alive.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

    // The live object in a slot with the given generation, or null. Inline: every Ref use asks it.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= slots_.size())
            return nullptr;
        const ObjectSlot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Number of live objects; used by tests and the simulator to see that nothing leaks.
    static size_t LiveCount() { return live_; }

  private:
    // Slot 0 is never used: a default Ref points at it.
    static inline std::vector<ObjectSlot> slots_{ObjectSlot{}};
    static inline std::vector<uint32_t> freeSlots_;
    static inline size_t live_ = 0;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
