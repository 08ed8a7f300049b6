#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// How many hook walks are under way (a hook may run a frame's phase itself).
int gWalking = 0;
}  // namespace

std::vector<std::unique_ptr<Engine::HookEntry>>& Engine::Hooks() {
    static std::vector<std::unique_ptr<HookEntry>> hooks;
    return hooks;
}

int Engine::AddHook(Phase phase, Hook hook) {
    static int nextId = 1;
    Hooks().push_back(std::make_unique<HookEntry>(HookEntry{nextId, phase, std::move(hook)}));
    return nextId++;
}

void Engine::RemoveHook(int id) {
    auto& hooks = Hooks();
    if (gWalking == 0) {
        std::erase_if(hooks, [id](const auto& h) { return h->id == id; });
        return;
    }
    for (auto& h : hooks)
        if (h->id == id)
            h->removed = true;
}

void Engine::RunHooks(Phase phase) {
    // Walked in place: copying every hook's function three times a frame was a good part of the
    // frame's allocations. The walk still sees the list as it was when it began: hooks added by a
    // hook wait for the next walk (the count is taken first), and a hook removed meanwhile still
    // runs this once, being erased only when the walk ends.
    auto& hooks = Hooks();
    const size_t count = hooks.size();
    struct Walk {
        std::vector<std::unique_ptr<HookEntry>>& hooks;
        explicit Walk(std::vector<std::unique_ptr<HookEntry>>& h) : hooks(h) { ++gWalking; }
        ~Walk() {
            if (--gWalking == 0)
                std::erase_if(hooks, [](const auto& h) { return h->removed; });
        }
    } walk{hooks};
    for (size_t i = 0; i < count; ++i) {
        HookEntry& h = *hooks[i];
        if (h.phase == phase)
            h.hook();
    }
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
