#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable control. It reacts to clicks on its object's graphic (an Image or Text with
// raycastTarget) and to Press() from code or tests; either runs onClick only when the button is
// active, enabled, interactable and not inside a non-interactable CanvasGroup.
class Button : public Component, public IPointerClickHandler {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    // Pointer clicks that come within this many real seconds of the button being shown are ignored,
    // so the second click of a quick double click cannot land on a button that has just appeared
    // under the pointer. Press() from code is never held back. 0 (the default): no wait.
    float settleSeconds = 0;

    // Clicks the button as a finger would; returns whether onClick ran.
    bool Press();
    // True when a click now would run onClick.
    bool IsInteractable() const;
    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnEnable() override;

  private:
    double shownAt_ = -1e9;
};

}  // namespace engine
