#pragma once
#include "engine/core/Component.h"
#include "engine/ui/HoverEase.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable control. It reacts to clicks on its object's graphic (an Image or Text with
// raycastTarget) and to Press() from code or tests; either runs onClick only when the button is
// active, enabled, interactable and not inside a non-interactable CanvasGroup. Under a hovering
// mouse a button that a click would press lightens the picture on its object (the nearest such
// button under the pointer only, never during a drag), easing in and out; nothing moves.
class Button : public Component,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    // Pointer clicks that come within this many real seconds of the button being shown are ignored,
    // so the second click of a quick double click cannot land on a button that has just appeared
    // under the pointer. Press() from code is never held back. 0 (the default): no wait.
    float settleSeconds = 0;
    // How much the picture lightens under the mouse (a share of its own colours); 0: no hover look,
    // for a shade or a panel that closes when clicked.
    float hoverLight = 0.28f;
    HoverEase hoverEase;

    // Clicks the button as a finger would; returns whether onClick ran.
    bool Press();
    // True when a click now would run onClick.
    bool IsInteractable() const;
    // Whether the hover look is wanted now.
    bool HoverWanted() const;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Routine Hover();
    void ShowLight(float amount);

    double shownAt_ = -1e9;
    Coroutine hovering_;
};

}  // namespace engine
