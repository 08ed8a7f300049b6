#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

bool WaitOver(const RoutineWait& w) {
    // An operation's wait ends at the first routine step that finds it complete, even in the frame
    // the wait began: the producer has already run, and nothing is gained by holding the answer back.
    if (w.kind == RoutineWait::Kind::Completion)
        return !w.completed || *w.completed;
    uint64_t frame = Time::frameCount();
    if (frame <= w.frameSet)
        return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return Time::time() >= w.until - 1e-9;
        case RoutineWait::Kind::RealSeconds:
            return Time::unscaledTime() >= w.until - 1e-9;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::Completion:
            return false;
    }
    return false;
}

}  // namespace

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done())
        return {};
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object is inactive");
        return {};
    }
    auto e = std::make_unique<Entry>(Entry{nextId_++, Ref<Component>(owner), owner, std::move(routine)});
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    Resume(*raw);
    return Coroutine{raw->id};
}

void RoutineScheduler::Resume(Entry& e) {
    Routine::Handle leaf = e.routine.Leaf();
    leaf.promise().wait = {};
    ++resuming_;
    leaf.resume();
    --resuming_;
    if (e.routine.done())
        e.stopped = true;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id)
            e->stopped = true;
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e->ownerRaw == owner)
            e->stopped = true;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id)
            return !e->stopped && e->owner;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::ResumeReady() {
    // Entries started during this loop are appended and have waits set in this frame, so they are
    // not resumed again before the next frame, except on an operation completed since they began.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped)
            continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        if (WaitOver(e.routine.Leaf().promise().wait))
            Resume(e);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Only the routines waiting when this step began; entries are not freed before the Sweep below
    // (Sweep waits while a resume is under way), so the pointers stay good through the loop.
    ++resuming_;
    std::vector<Entry*> waiting;
    for (auto& e : entries_)
        if (!e->stopped && e->routine.Leaf().promise().wait.kind == RoutineWait::Kind::EndOfFrame)
            waiting.push_back(e.get());
    for (Entry* e : waiting)
        if (!e->stopped && e->owner)
            Resume(*e);
    --resuming_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resuming_ > 0)
        return;
    // Move dead entries out first: destroying a frame can run destructors that start or stop routines.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->stopped || !e->owner)
            dead.push_back(std::move(e));
    std::erase(entries_, nullptr);
    dead.clear();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        e->stopped = true;
    Sweep();
    entries_.clear();
}

bool Coroutine::running() const {
    return id != 0 && RoutineScheduler::Get().IsRunning(id);
}

}  // namespace engine
