#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The frame loop's order of one frame:
//   1. input is dispatched (Input hooks);
//   2. fixed updates, as many as game time calls for;
//   3. starts of components made since the last frame, then updates, in tree order;
//   4. routines whose wait has ended are resumed;
//   5. layout is rebuilt (Layout hooks), the backend draws (Draw hooks);
//   6. end-of-frame routines; deferred destruction; a pending scene load.
// Backends and the user-interface layer add hooks; the engine core knows nothing of them.
class Engine {
  public:
    enum class Phase { Input, Layout, Draw };
    using Hook = std::function<void()>;

    // Runs one frame that lasted realSeconds of real time.
    static void Frame(double realSeconds);
    static int AddHook(Phase phase, Hook hook);
    static void RemoveHook(int id);
    // Puts the whole engine back to a fresh start: objects, routines, time, scenes, statics.
    static void Reset();

  private:
    struct HookEntry {
        int id;
        Phase phase;
        Hook hook;
        bool removed = false;  // removed while a walk ran: erased once it ends
    };
    // Each entry on the heap, so a hook added while another runs never moves the running one.
    static std::vector<std::unique_ptr<HookEntry>>& Hooks();
    static void RunHooks(Phase phase);
};

}  // namespace engine
