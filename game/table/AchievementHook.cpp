/*
 * Forwards an achievement id to the function stored in Increment, or drops it when none is stored.
 */
#include "game/table/AchievementHook.h"

#include "engine/core/Statics.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { AchievementHook::Increment = nullptr; });
}  // namespace

void AchievementHook::Advance(const std::string& id) {
    if (Increment)
        Increment(id);
}
