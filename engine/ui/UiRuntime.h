#pragma once

namespace engine {

// Puts the user-interface layer into the frame loop: the input step dispatches queued pointer and
// key input through the EventSystem, and the layout step rebuilds the layout groups whose children
// changed (or that were marked dirty). Backends install it; both calls may be repeated.
class UiRuntime {
  public:
    static void Install();
    static void Uninstall();
    static bool installed() { return layoutHook_ != 0; }

  private:
    static inline int layoutHook_ = 0;
};

}  // namespace engine
