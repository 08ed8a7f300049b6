/*
 * Swaps scenes in two steps: LoadScene only records a registered name, and ProcessPendingLoad
 * later tears down the old objects and runs that builder.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

Event<const std::string&> SceneManager::sceneLoaded;

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return Builders().count(name) != 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    pending_ = name;
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_)
        return;
    std::string name = *pending_;
    // Cleared before anything is destroyed or built, so a LoadScene made by a handler or by the
    // builder stays pending for the next call.
    pending_.reset();
    World& world = World::Get();
    world.DestroySceneObjects();
    active_ = name;
    world.BeginConstruction();
    Builders()[name]();
    world.EndConstruction();
    sceneLoaded.Invoke(name);
}

void SceneManager::Reset() {
    active_.clear();
    pending_.reset();
}

}  // namespace engine
