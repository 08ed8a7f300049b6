#pragma once

namespace engine {

// The headless backend: no window, no sound device. Installing it gives the engine the services a
// backend provides (none draw); the frame loop is then driven by a manual clock or the simulator.
class HeadlessRuntime {
  public:
    static void Install();
    static void Uninstall();
    static bool installed() { return installed_; }

  private:
    static inline bool installed_ = false;
};

}  // namespace engine
