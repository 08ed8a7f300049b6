/*
 * Handles a button's clicks and hover light. A pointer click must pass the settle wait before
 * Press, which runs onClick if IsInteractable allows. Pointer enter starts one coroutine that
 * eases the light each frame towards what HoverWanted answers.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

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
    // With settleSeconds 0.5, a click 0.2 s after OnEnable is dropped; one at 0.5 s passes.
    if (settleSeconds > 0 && Time::unscaledTime() - shownAt_ < settleSeconds)
        return;
    Press();
}

bool Button::HoverWanted() const {
    if (hoverLight <= 0 || EventSystem::draggedObject() || !IsInteractable())
        return false;
    // Only the button nearest the hit lights: a button on a panel, not the panel behind it too.
    for (GameObject* o = EventSystem::hoverObject(); o; o = o->parent())
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled())
            return b == this;
    return false;
}

void Button::OnPointerEnter(PointerEventData&) {
    // Coming back during the fade reuses the running routine, so hoverEase is never stepped twice
    // a frame.
    if (!hovering_.running())
        hovering_ = StartCoroutine(Hover());
}

void Button::OnPointerExit(PointerEventData&) {
    // The hover routine sees the pointer gone at its next step.
}

Routine Button::Hover() {
    while (true) {
        hoverEase.Step(HoverWanted(), Time::unscaledDeltaTime());
        ShowLight(hoverEase.shown() * hoverLight);
        // Keeps running while unlit but hovered: a button that becomes interactable under a still
        // pointer gets no new enter event.
        if (hoverEase.off() && !EventSystem::Hovers(gameObject()))
            co_return;
        co_await NextFrame{};
    }
}

void Button::ShowLight(float amount) {
    if (auto* image = GetComponent<Image>())
        image->lighten = amount;
}

void Button::OnDisable() {
    StopCoroutine(hovering_);
    // The stopped routine can't fade the light out, so clear it here.
    if (!hoverEase.off()) {
        hoverEase.Reset();
        ShowLight(0);
    }
}

}  // namespace engine
