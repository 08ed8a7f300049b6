/*
 * Fades a glow by polling: pointer enter starts one coroutine, which asks Wanted() each frame,
 * steps the ease and applies it until the level is zero and the pointer is gone.
 */
#include "engine/ui/HoverGlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void HoverGlow::Awake() {
    if (glow) {
        fullAlpha_ = glow->color.a;
        glow->gameObject()->SetActive(false);
    }
}

bool HoverGlow::Wanted() const {
    return EventSystem::Hovers(gameObject()) && !EventSystem::draggedObject() && (!usable || usable());
}

void HoverGlow::OnPointerEnter(PointerEventData&) {
    // Coming back during a fade-out keeps the running coroutine, so two never step the ease
    // together.
    if (!fading_.running())
        fading_ = StartCoroutine(Fade());
}

void HoverGlow::OnPointerExit(PointerEventData&) {
    // The fade sees the pointer gone at its next step.
}

Routine HoverGlow::Fade() {
    while (true) {
        ease.Step(Wanted(), Time::unscaledDeltaTime());
        Apply();
        // Darkness alone does not end the loop: while still hovered, a drag may end or usable()
        // turn true without a new enter.
        if (ease.off() && !EventSystem::Hovers(gameObject()))
            co_return;
        co_await NextFrame{};
    }
}

void HoverGlow::Apply() {
    if (lit)
        lit->lighten = light * ease.shown();
    if (!glow)
        return;
    bool lit = !ease.off();
    glow->color.a = fullAlpha_ * ease.shown();
    if (glow->gameObject()->activeSelf() != lit)
        glow->gameObject()->SetActive(lit);
}

void HoverGlow::OnDisable() {
    StopCoroutine(fading_);
    ease.Reset();
    if (glow)
        glow->color.a = 0;
    if (lit)
        lit->lighten = 0;
}

}  // namespace engine
