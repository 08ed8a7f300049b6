#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    World::Get().SetComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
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
