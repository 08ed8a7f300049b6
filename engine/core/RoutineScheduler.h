#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// Keeps the started routines and resumes them at the frame loop's routine step (timed, next-frame,
// predicate and operation waits) and at its end-of-frame step. Stopping only marks a routine; its frame is
// destroyed at a safe point, so a routine may stop itself or destroy its owner while it runs.
class RoutineScheduler {
  public:
    static RoutineScheduler& Get();

    Coroutine Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(uint64_t id) const;
    size_t count() const;

    void ResumeReady();
    void ResumeEndOfFrame();
    // Destroys the frames of stopped and finished routines.
    void Sweep();
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerRaw;  // for StopOwnedBy during the owner's destruction; never dereferenced
        Routine routine;
        bool stopped = false;
    };
    void Resume(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace engine
