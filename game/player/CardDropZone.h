#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

// What the places a dragged hand card can be dropped on have in common: a drop from the pointer
// counts only for a card picked up from the hand, the zone's container must be there to take
// cards, and a card the zone does not keep goes back where it was.
class CardDropZone : public engine::Component, public engine::IDropHandler {
  public:
    void OnDrop(engine::PointerEventData& e) override;
    virtual void OnDrop(engine::GameObject* card) = 0;
    virtual void OnCardEndDrag(engine::GameObject* card) = 0;
    // Whether the zone's container is there to take cards.
    bool canDrop(engine::GameObject* container) const;

  protected:
    // Puts the card back under its old place at its old child index; under the hand if that place
    // is gone.
    static void PutBack(engine::GameObject* card, engine::GameObject* place, int index);
};
