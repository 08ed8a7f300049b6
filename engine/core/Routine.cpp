/*
 * Links awaiting routines into a parent and child chain and records what the suspended one waits
 * for. Awaiting a child passes control down, its end passes control back up, and the scheduler
 * tests and resumes only the leaf. Each wait object stores its condition in the promise of the
 * routine it suspends.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle parent = h.promise().parent;
    if (parent) {
        // Unlinked first, so that Leaf stops at the parent and no longer reaches the finished
        // child.
        parent.promise().child = {};
        return parent;  // the parent goes on at once, in the same step
    }
    // Without a parent, control returns to whoever called resume.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Failures are not thrown across the frame loop: the routine ends and the game carries on.
    try {
        // Rethrows the exception in flight so that its type can be told apart.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine ended by an unknown exception");
    }
}

Routine::Handle Routine::Leaf() const {
    Handle h = handle_;
    // If A awaits B and B awaits C, Leaf on A gives C.
    while (h && h.promise().child)
        h = h.promise().child;
    return h;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().parent = parent;
    parent.promise().child = handle_;
    parent.promise().wait = {};
    return handle_;  // the child starts now and runs to its first wait
}

namespace {

void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    // The scheduler compares this with the current frame, so even a wait of 0 seconds lasts until
    // a later one.
    w.frameSet = Time::frameCount();
    w.predicate = nullptr;
    w.completed = nullptr;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, RoutineWait::Kind::GameSeconds, Time::time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, RoutineWait::Kind::RealSeconds, Time::unscaledTime() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, RoutineWait::Kind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, RoutineWait::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, RoutineWait::Kind::Until);
    // Must follow SetWait, which clears the predicate.
    h.promise().wait.predicate = std::move(predicate);
}

void WaitForCompletion(Routine::Handle h, std::shared_ptr<const bool> completed) noexcept {
    SetWait(h, RoutineWait::Kind::Completion);
    // Also set after SetWait; sharing ownership keeps the flag alive throughout the wait.
    h.promise().wait.completed = std::move(completed);
}

}  // namespace engine
