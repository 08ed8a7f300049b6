#pragma once
#include <cstdint>
#include <string>

namespace engine {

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

    // The live object in a slot with the given generation, or null.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // Number of live objects; used by tests and the simulator to see that nothing leaks.
    static size_t LiveCount();

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
