/*
 * Moves an object's local position, scale and CanvasGroup alpha between named states chosen by
 * bool parameters. SetBool() stores a value and plays the first transition that matches; Play()
 * records the present values as the start, and Update() advances the tween until onStateReached
 * fires. SetBool(), Start() and Update() first enter the default state if nothing was played
 * before.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// At t = 0.25, EaseOut gives 0.4375 and EaseInOut 0.15625.
float Eased(Animator::Ease ease, float t) {
    switch (ease) {
        case Animator::Ease::Linear:
            return t;
        case Animator::Ease::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Animator::Ease::EaseInOut:
            return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

CanvasGroup* Animator::Group(bool create) {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (!g && create)
        g = gameObject()->AddComponent<CanvasGroup>();
    return g;
}

void Animator::EnterDefaultOnce() {
    if (entered_)
        return;
    entered_ = true;
    if (!defaultState.empty() && current_.empty())
        JumpTo(defaultState);
}

void Animator::SetBool(const std::string& name, bool value) {
    // Done first so that a transition from the default state can match even before Start().
    EnterDefaultOnce();
    bools_[name] = value;
    EvaluateTransitions();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::EvaluateTransitions() {
    for (const Transition& t : transitions) {
        // An empty `from` matches every state; skipping the current target keeps a repeated
        // SetBool() from restarting its tween.
        if (t.to == current_ || (!t.from.empty() && t.from != current_))
            continue;
        if (GetBool(t.parameter) == t.value) {
            Play(t.to);
            return;
        }
    }
}

bool Animator::Play(const std::string& stateName) {
    entered_ = true;
    const State* s = Find(stateName);
    if (!s) {
        Debug::LogWarning("Animator: no state " + stateName + " on " + gameObject()->name);
        return false;
    }
    current_ = stateName;
    Transform& t = transform();
    // Starting from the present values lets a new state interrupt a running tween without a jump.
    fromPosition_ = t.localPosition;
    fromScale_ = t.localScale;
    CanvasGroup* g = Group(s->alpha.has_value());
    fromAlpha_ = g ? g->alpha : 1;
    elapsed_ = 0;
    tweening_ = true;
    // Finished here, so Update() doesn't divide by a zero duration.
    if (s->duration <= 0) {
        Apply(1);
        tweening_ = false;
        onStateReached.Invoke(stateName);
    }
    return true;
}

bool Animator::JumpTo(const std::string& stateName) {
    if (!Play(stateName))
        return false;
    // A timed state snaps to its end without raising onStateReached.
    if (tweening_) {
        Apply(1);
        tweening_ = false;
    }
    return true;
}

void Animator::Apply(float t) {
    const State* s = Find(current_);
    if (!s)
        return;
    float e = Eased(s->ease, std::clamp(t, 0.0f, 1.0f));
    Transform& tr = transform();
    // At the end the target is assigned exactly, free of interpolation rounding.
    if (s->localPosition)
        tr.localPosition = t >= 1 ? *s->localPosition : Vec3::Lerp(fromPosition_, *s->localPosition, e);
    if (s->localScale)
        tr.localScale = t >= 1 ? *s->localScale : Vec3::Lerp(fromScale_, *s->localScale, e);
    if (s->alpha)
        if (CanvasGroup* g = Group(true))
            g->alpha = t >= 1 ? *s->alpha : fromAlpha_ + (*s->alpha - fromAlpha_) * e;
}

void Animator::Start() {
    EnterDefaultOnce();
}

void Animator::Update() {
    EnterDefaultOnce();
    if (!tweening_)
        return;
    const State* s = Find(current_);
    if (!s) {
        tweening_ = false;
        return;
    }
    elapsed_ += updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = elapsed_ / s->duration;
    Apply(t);
    if (t >= 1) {
        tweening_ = false;
        // A handler may call Play(), which changes current_ and starts a new tween; hence the
        // copy, and tweening_ cleared beforehand.
        std::string reached = current_;
        onStateReached.Invoke(reached);
    }
}

}  // namespace engine
