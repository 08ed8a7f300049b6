#pragma once
#include <functional>
#include <vector>

namespace engine {

// The listener list of a control (a button's onClick, a toggle's onValueChanged): what a scene
// editor binds to a control. Listeners run in the order added.
template <class... Args>
class UiEvent {
  public:
    void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) {
        auto copy = listeners_;  // a listener may rebind the control
        for (auto& fn : copy)
            fn(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
