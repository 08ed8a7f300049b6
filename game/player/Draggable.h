#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerHandlers.h"
#include "game/table/CardDragHandle.h"

// The drag handle of a card object: lets the human pick a hand card up with the finger and drop it
// on a hand group, the discard pile or a spread. While dragged the card hangs under the hand
// container, out of the layout and transparent to hits, so the zone under the finger gets the drop.
// A drop zone that takes the card sets draggableParent; otherwise the card goes back to
// parentToReturnTo at the child index it had when the drag began.
class Draggable : public CardDragHandle,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    // The zone that took the card during the current drop; null otherwise.
    engine::Ref<engine::GameObject> draggableParent;
    // Where the card returns when no zone keeps it: its hand group, or where it was created.
    engine::Ref<engine::GameObject> parentToReturnTo;
    // The card's child index under its parent when the drag began.
    int siblingIndex = 0;
    engine::Ref<engine::LayoutElement> layoutElement;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Makes the card's present parent the place to return to.
    void savePreviousParrent() override;
    void saveDraggableParent(engine::GameObject* container);
    // Scales the card to 1.3 / back to 1 over 0.2 s.
    void GrowCard();
    void ShrinkCard();

    // True between a begin drag and its end (or the handle being switched off).
    bool dragging() const { return dragging_; }
    // Lets the card's picture catch pointer hits again (after a drop zone handled it).
    void RestoreRaycast();

  protected:
    void Awake() override;
    // A handle switched off mid-drag (the round ended, a zone took the card) gets no end of drag:
    // put the card back unless a zone kept it.
    void OnDisable() override;

  private:
    void ReturnToPlace();
    bool dragging_ = false;
    std::vector<engine::Ref<engine::Graphic>> hitsOff_;
};
