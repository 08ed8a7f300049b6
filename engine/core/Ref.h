#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

// A non-owning handle to a scene object or component. It reads as null once the target has been
// destroyed, so code may keep it across frames where a raw pointer would dangle.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            slot_ = o->handleSlot();
            generation_ = o->handleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        Object* o = Object::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = generation_ = 0; }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
