#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// What a second copy of a scene singleton destroys: its whole object, or only itself.
enum class SecondCopy { DestroyObject, DestroyComponent };

// The scene singletons' registration, called first thing in their Awake (T has a static
// Ref<T> instance). The first copy registers as T::instance and gets true. A copy made while the
// registered one still lives destroys itself, as `second` says, and gets false: its Awake stops there.
template <class T>
bool MakeSingleton(T* self, SecondCopy second) {
    if (T::instance && T::instance.get() != self) {
        if (second == SecondCopy::DestroyObject)
            Destroy(self->gameObject());
        else
            Destroy(self);
        return false;
    }
    T::instance = self;
    return true;
}

// The registered copy lets go of T::instance as it is destroyed (called from its OnDestroy), so that
// nothing reaches it through instance while its destruction runs; another copy leaves it alone.
template <class T>
void ReleaseSingleton(T* self) {
    if (T::instance.get() == self)
        T::instance = nullptr;
}

}  // namespace engine
