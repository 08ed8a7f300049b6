/*
 * Runs the scene's door for an opened ad, or leaves the target in the static pending, which
 * outlives the scene change for a later Start to pick up.
 */
#include "game/shell/HouseAdDoors.h"

#include "engine/core/Statics.h"
#include "game/shell/SceneController.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { HouseAdDoors::pending.reset(); });
}  // namespace

void HouseAdDoors::OnEnable() {
    sub_ = HouseAdCatalog::opened.Subscribe([this](Opens target) { Open(target); });
}

void HouseAdDoors::OnDisable() {
    sub_.reset();
}

void HouseAdDoors::Start() {
    if (!pending)
        return;
    const auto& door = doors[static_cast<size_t>(*pending)];
    if (!door)
        return;
    // Cleared before the call, so a target the door itself leaves pending is kept.
    pending.reset();
    door();
}

void HouseAdDoors::Open(Opens target) {
    const auto& door = doors[static_cast<size_t>(target)];
    if (door) {
        door();
        return;
    }
    pending = target;
    if (mayLeave && mayLeave())
        SceneController::Load(SceneController::MAINMENU);
}
