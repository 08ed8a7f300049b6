#include "engine/ui/UiRuntime.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

void UiRuntime::Install() {
    EventSystem::Install();
    // A hook id of 0 means not installed, so a repeated call does not add a second layout hook.
    if (layoutHook_ == 0)
        layoutHook_ = Engine::AddHook(Engine::Phase::Layout, [] { LayoutGroup::RebuildDirtyGroups(); });
}

void UiRuntime::Uninstall() {
    EventSystem::Uninstall();
    if (layoutHook_ != 0) {
        Engine::RemoveHook(layoutHook_);
        layoutHook_ = 0;
    }
}

}  // namespace engine
