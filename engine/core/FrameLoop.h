#pragma once
#include <functional>

namespace engine {

// Runs frames in real time at Application::targetFrameRate until the game quits or keepGoing
// says stop. The backend passes its event pump and presentation through the engine's hooks.
class FrameLoop {
  public:
    static void Run(const std::function<bool()>& keepGoing);
};

}  // namespace engine
