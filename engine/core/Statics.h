#pragma once
#include <functional>

namespace engine {

// Static fields that outlive scene loads register how to put themselves back to their start values,
// so that tests (and a fresh game in the simulator) begin from the same state as a new process.
class Statics {
  public:
    // Registers a reset; returns true so it can initialise a namespace-scope constant.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
