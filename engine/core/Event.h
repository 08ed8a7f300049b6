#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A typed signal with any number of listeners. Subscribe returns a Subscription that unsubscribes
// when reset or destroyed; a component keeps it as a member, takes it in OnEnable and resets it in
// OnDisable, so a disabled or destroyed listener never hears the event.
template <class... Args>
class Event {
    struct Listener {
        uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct State {
        std::vector<Listener> listeners;
        uint64_t nextId = 1;
    };

  public:
    class Subscription {
      public:
        Subscription() = default;
        Subscription(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}
        Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                reset();
                state_ = std::move(o.state_);
                id_ = std::exchange(o.id_, 0);
            }
            return *this;
        }
        ~Subscription() { reset(); }
        void reset() {
            if (auto s = state_.lock()) {
                std::erase_if(s->listeners, [this](const Listener& l) { return l.id == id_; });
            }
            state_.reset();
            id_ = 0;
        }
        bool active() const { return id_ != 0 && !state_.expired(); }

      private:
        std::weak_ptr<State> state_;
        uint64_t id_ = 0;
    };

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        uint64_t id = state_->nextId++;
        state_->listeners.push_back({id, std::move(fn)});
        return Subscription(state_, id);
    }

    // Calls every listener subscribed when the call began and still subscribed when its turn comes.
    void Invoke(Args... args) {
        std::vector<uint64_t> ids;
        for (const Listener& l : state_->listeners)
            ids.push_back(l.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(state_->listeners.begin(), state_->listeners.end(),
                                   [id](const Listener& l) { return l.id == id; });
            if (it == state_->listeners.end())
                continue;
            auto fn = it->fn;  // the listener may unsubscribe itself while it runs
            fn(args...);
        }
    }

    size_t listenerCount() const { return state_->listeners.size(); }
    void Clear() { state_->listeners.clear(); }

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
