#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Pending.h"
#include "engine/core/Result.h"

namespace engine {

// The producing side of an operation that completes later on the main thread: the code that runs
// it (a polled transfer, an ad service, a fake in a test) keeps the Completer, hands out pending()
// to whoever awaits, and calls Complete or Fail once from main-thread code. A Completer destroyed
// (or assigned over) before it completed fails its operation with kOperationAbandoned, so no
// routine waits forever. Move-only: an operation has one producer.
template <class T>
class Completer {
  public:
    Completer() : state_(std::make_shared<State>()) {}
    Completer(Completer&& other) noexcept = default;
    Completer& operator=(Completer&& other) noexcept {
        if (this != &other) {
            Abandon();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Completer(const Completer&) = delete;
    Completer& operator=(const Completer&) = delete;
    ~Completer() { Abandon(); }

    // A handle for awaiting this operation; call it as often as needed, all copies share the result.
    Pending<T> pending() const { return state_ ? Pending<T>(state_) : Pending<T>(); }

    // Each completes the operation; only the first completion counts, later ones return false.
    bool Complete(T value) { return CompleteWith(Result<T>::Ok(std::move(value))); }
    bool Fail(std::string error) { return CompleteWith(Result<T>::Fail(std::move(error))); }
    bool CompleteWith(Result<T> result) {
        if (!state_ || state_->completed)
            return false;
        state_->result.emplace(std::move(result));
        state_->completed = true;
        return true;
    }

    bool completed() const { return !state_ || state_->completed; }
    // True while some Pending of this operation (or a routine awaiting it) still exists: a producer
    // may cancel the work once nobody wants the answer.
    bool wanted() const { return state_ && state_.use_count() > 1; }

  private:
    using State = typename Pending<T>::State;
    void Abandon() {
        if (state_ && !state_->completed)
            CompleteWith(Result<T>::Fail(kOperationAbandoned));
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
