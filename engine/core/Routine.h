#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine is waiting for; set by the wait objects below, tested by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Completion };
    Kind kind = Kind::None;
    double until = 0;       // game or real time at which a timed wait ends
    uint64_t frameSet = 0;  // frame in which the wait began: it never ends in that same frame
    std::function<bool()> predicate;
    std::shared_ptr<const bool> completed;  // an awaited operation's completion flag
};

// A routine: a lazy, move-only C++20 coroutine that the frame loop resumes. Start one on a component
// with StartCoroutine; inside, wait with co_await WaitForSeconds{s}, WaitForSecondsRealtime{s},
// NextFrame{}, WaitForEndOfFrame{}, WaitUntil{predicate}, co_await a Pending<T> (an operation that
// completes later, see Pending.h), or co_await another Routine (the child runs to its end first,
// inside this routine, and hands control back the moment it ends). The Routine
// object owns its coroutine frame; destroying it destroys the frame and any child it awaits.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Handle parent;  // the routine awaiting this one, if any
        Handle child;   // the routine this one awaits, if any
        RoutineWait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    // The innermost routine of the chain of awaited children: the one actually suspended.
    Handle Leaf() const;

    // Awaiting a routine runs it as a child.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Waits s seconds of game time (stops while the time scale is 0); 0 or less still waits one frame.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits s seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after every update and the drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is tested once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Makes h wait until *completed holds, tested at every routine step from now on (even in this frame):
// the suspend step of awaitables such as Pending<T>.
void WaitForCompletion(Routine::Handle h, std::shared_ptr<const bool> completed) noexcept;

}  // namespace engine
