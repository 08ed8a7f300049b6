#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class CanvasGroup;

// A small state machine that drives its object's pose: named states each hold a target local position,
// local scale and/or alpha (through a CanvasGroup on the object, added when needed), reached by a tween
// over the state's duration. Bool parameters drive transitions: when SetBool gives a parameter a
// transition's value while the animator is in the transition's source state (or any state), it plays
// the target state (the first matching transition wins). Transitions are checked only when a bool is
// set, so Play(name) is not overridden by them. Enough for a panel that slides in and out, or fades.
//
//   animator->AddState("Out", 0.3f).Position({-400, 0});
//   animator->AddState("In", 0.3f).Position({0, 0});
//   animator->AddTransition("SlideIn", true, "In");
//   animator->AddTransition("SlideIn", false, "Out");
//   animator->defaultState = "Out";
//   animator->SetBool("SlideIn", true);
class Animator : public Component {
  public:
    enum class UpdateMode { Normal, UnscaledTime };
    enum class Ease { Linear, EaseOut, EaseInOut };
    struct State {
        std::string name;
        std::optional<Vec3> localPosition;
        std::optional<Vec3> localScale;
        std::optional<float> alpha;
        float duration = 0.25f;
        Ease ease = Ease::EaseOut;

        State& Position(Vec3 p) { return localPosition = p, *this; }
        State& Scale(Vec3 s) { return localScale = s, *this; }
        State& Alpha(float a) { return alpha = a, *this; }
        State& Easing(Ease e) { return ease = e, *this; }
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string parameter;
        bool value = true;
    };

    // Normal runs on game time (stops while the time scale is 0); UnscaledTime on real time.
    UpdateMode updateMode = UpdateMode::Normal;
    // The state the animator snaps to when first used (no tween).
    std::string defaultState;
    std::deque<State> states;  // a deque: a State& from AddState stays valid
    std::vector<Transition> transitions;
    // Raised with the state's name when its tween has finished.
    UiEvent<const std::string&> onStateReached;

    // Adds a state to be filled in through the returned reference (Position, Scale, Alpha, Easing).
    State& AddState(const std::string& name, float duration = 0.25f) {
        states.push_back(State{name, {}, {}, {}, duration, Ease::EaseOut});
        return states.back();
    }
    // When `parameter` becomes `value` in state `from` (empty: any state), play `to`.
    void AddTransition(const std::string& parameter, bool value, const std::string& to,
                       const std::string& from = "") {
        transitions.push_back(Transition{from, to, parameter, value});
    }

    void SetBool(const std::string& name, bool value);
    // Missing parameters read false.
    bool GetBool(const std::string& name) const;
    // Tweens from the present pose to the named state; false (and a log line) when there is no such state.
    bool Play(const std::string& stateName);
    // Puts the object in the named state's pose at once.
    bool JumpTo(const std::string& stateName);
    const std::string& currentState() const { return current_; }
    // True while a tween runs.
    bool IsInTransition() const { return tweening_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    const State* Find(const std::string& name) const;
    void EnterDefaultOnce();
    void EvaluateTransitions();
    void Apply(float t);
    CanvasGroup* Group(bool create);

    std::map<std::string, bool> bools_;
    std::string current_;
    bool entered_ = false;
    bool tweening_ = false;
    float elapsed_ = 0;
    Vec3 fromPosition_, fromScale_;
    float fromAlpha_ = 1;
};

}  // namespace engine
