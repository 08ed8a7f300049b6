/*
 * Routes both clicks and direct presses through one interactability check before onClick runs.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::OnEnable() {
    shownAt_ = Time::unscaledTime();
}

void Button::OnPointerClick(PointerEventData&) {
    // Every OnEnable restarts this wait: with settleSeconds 0.3, a click 0.2 s after enabling is
    // dropped.
    if (settleSeconds > 0 && Time::unscaledTime() - shownAt_ < settleSeconds)
        return;
    Press();
}

}  // namespace engine
