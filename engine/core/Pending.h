#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Result.h"
#include "engine/core/Routine.h"

namespace engine {

template <class T>
class Completer;

// The error of a Pending whose Completer went away without completing it.
inline constexpr char kOperationAbandoned[] = "abandoned";
// The error of a default-constructed Pending, which stands for no operation at all.
inline constexpr char kNoOperation[] = "no operation";

// The waiting side of an operation that completes later on the main thread (a web request, an ad
// load, a picture chooser's answer). A routine writes `Result<T> r = co_await pending;` and goes on
// with the value or the error. Completing never resumes the routine from inside the producer's call:
// the frame loop resumes it in its routine step (frame step 4), the first one that finds the
// operation complete, which may be in the frame it completed in. Awaiting an operation that is
// already complete goes on at once, without waiting a frame. A routine that is stopped, or whose
// owner is destroyed, while it waits simply ends; the operation may still complete later, harmlessly.
// Copies share the one result, so several routines may await the same operation.
template <class T>
class Pending {
    struct State {
        std::optional<Result<T>> result;
        bool completed = false;  // read by the scheduler through the waiting routine's wait
    };

  public:
    // No operation: awaiting it gives the error kNoOperation at once.
    Pending() = default;

    bool valid() const { return state_ != nullptr; }
    // True once the operation has completed (always for an invalid Pending).
    bool ready() const { return !state_ || state_->completed; }
    // The result once ready, else null. An invalid Pending has none either.
    const Result<T>* result() const { return state_ && state_->result ? &*state_->result : nullptr; }

    // What co_await uses; it holds the result itself, so the Pending may go away during the wait.
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->completed; }
        void await_suspend(Routine::Handle h) const noexcept {
            WaitForCompletion(h, std::shared_ptr<const bool>(state, &state->completed));
        }
        Result<T> await_resume() const {
            if (!state)
                return Result<T>::Fail(kNoOperation);
            return *state->result;
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

  private:
    friend class Completer<T>;
    explicit Pending(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace engine
