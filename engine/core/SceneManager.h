#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Scenes are registered by name with a function that builds their objects. Loading is deferred to
// the end of the frame: every object not kept through loads is destroyed, the new scene is built,
// its objects are awoken and enabled, then sceneLoaded is raised; they start on the next frame.
class SceneManager {
  public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Asks for a load at the end of this frame; an unknown name is logged and ignored.
    static void LoadScene(const std::string& name);
    static const std::string& activeSceneName() { return active_; }
    static bool loadPending() { return pending_.has_value(); }

    // Raised after a scene is built and its objects enabled, with the scene's name.
    static Event<const std::string&> sceneLoaded;

    // Called by the frame loop at the end of the frame.
    static void ProcessPendingLoad();
    static void Reset();

  private:
    static std::map<std::string, Builder>& Builders();
    static inline std::string active_;
    static inline std::optional<std::string> pending_;
};

}  // namespace engine
