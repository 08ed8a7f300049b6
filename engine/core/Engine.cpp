/*
 * Drives one frame by calling the World, the routine scheduler, the hooks and the scene manager in
 * a fixed order. Time advances first, so the later steps work with the new frame's time;
 * destruction and scene loading come last, once drawing and end-of-frame routines are done with
 * the objects.
 */
#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

std::vector<Engine::HookEntry>& Engine::Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}

int Engine::AddHook(Phase phase, Hook hook) {
    static int nextId = 1;
    Hooks().push_back({nextId, phase, std::move(hook)});
    return nextId++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(Hooks(), [id](const HookEntry& h) { return h.id == id; });
}

// Because it walks a copy, a hook removed by an earlier one is still called in this run, and one
// added waits for the next run.
void Engine::RunHooks(Phase phase) {
    auto hooks = Hooks();  // a hook may add or remove hooks
    for (auto& h : hooks)
        if (h.phase == phase)
            h.hook();
}

void Engine::Frame(double realSeconds) {
    World& world = World::Get();
    RoutineScheduler& routines = RoutineScheduler::Get();
    Time::Advance(realSeconds);
    RunHooks(Phase::Input);
    world.RunFixedUpdates();
    world.RunStarts();
    world.RunUpdates();
    routines.ResumeReady();
    RunHooks(Phase::Layout);
    RunHooks(Phase::Draw);
    routines.ResumeEndOfFrame();
    world.ProcessDestroys();
    SceneManager::ProcessPendingLoad();
}

void Engine::Reset() {
    World::Get().Clear();
    RoutineScheduler::Get().Clear();
    SceneManager::Reset();
    Time::Reset();
    Application::Reset();
    Statics::ResetAll();
}

}  // namespace engine
